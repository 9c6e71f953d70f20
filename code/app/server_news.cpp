// The registered server news steps (none until the online services join).
#include "server_news.h"

char update_notice[32] = {};

namespace {
SERVER_NEWS_STEPS news_steps;
}

void set_server_news_steps(const SERVER_NEWS_STEPS* steps)
{
  news_steps = steps ? *steps : SERVER_NEWS_STEPS{};
}

const SERVER_NEWS_STEPS& get_server_news_steps()
{
  return news_steps;
}
