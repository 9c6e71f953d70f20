// The server news and usage tracking steps of the loading sequence. The news
// exchange itself belongs to the online services; until they are part of the
// program the steps below do what the program has: nothing is read, no
// request object is made and nothing is sent.
#pragma once

// The steps, filled in by the online services when they register. A null
// member does nothing; create_request answers whether a request object exists.
struct SERVER_NEWS_STEPS {
  void (*read_usage)() = nullptr;          // usage record from usage.dat
  void (*load_stored_news)() = nullptr;    // msg_from_server.dat, sorted
  bool (*create_request)() = nullptr;      // crash-flag check and the request object
  void (*read_install_key)() = nullptr;    // inst_key, created when missing
  void (*send_request)() = nullptr;
  void (*collect_answer)() = nullptr;      // wait, read, store, update notice
  void (*close_request)() = nullptr;       // close and delete the request object
};
void set_server_news_steps(const SERVER_NEWS_STEPS* steps);  // null: none
const SERVER_NEWS_STEPS& get_server_news_steps();

// The version text of a newer release announced by the server ("" = none).
extern char update_notice[32];
