// Command-line parsing: the argument file, the desktop's own arguments and
// the platform's "--ruft" options.
#include "command_line.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "platform.h"
#include "platform_settings.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "system_info.h"
#include "text_file.h"
#include "timing_trace.h"

namespace {

const char *const ARGUMENT_FILE_NAME = "ruft_args.txt";

// Lines of the argument file (RUFT_STRINGs, deleted by the item callback)
// and the filtered vector handed to the game; both live until shut-down.
PTRARRAY argument_file_lines;
char **filtered_vector = nullptr;

void delete_line(void *item) { delete static_cast<RUFT_STRING *>(item); }

struct OPTION_HELP {
  const char *option;
  const char *description;
};

const OPTION_HELP option_help[] = {
    {"--ruft", "show usage and exit"},
    {"--ruft-listdebug", "list debug channels"},
    {"--ruft-showdebug=x", "show debug channel x (where x is channel number or \"all\")"},
    {"--ruft-logdebug=x", "log debug channel x to file (where x is channel number or \"all\")"},
    {"--ruft-varsz", "show default var sizes and exit"},
    {"--ruft-varsz-continue", "show default var sizes and continue"},
    {"--ruft-info", "show system info and exit"},
    {"--ruft-info-continue", "show system info and continue"},
    {"--ruft-version", "show version info and exit"},
    {"--ruft-version-continue", "show version info and continue"},
    {"--ruft-timing", "show timing trace"}};

// The options that end the program do so before any window exists.
[[noreturn]] void end_program() {
  std::fflush(stdout);
  fatal_exit(nullptr, -1);
}

[[noreturn]] void show_usage(const char *program_name) {
  std::fputs(get_command_line_usage_text(program_name), stdout);
  end_program();
}

bool starts_with_no_case(const char *text, const char *prefix) {
  return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

// "--ruft-showdebug=x" and "--ruft-logdebug=x": x is "all" or a channel number.
void enable_channels(const char *value, uint16 flags, const char *all_format, const char *one_format) {
  int16 count = DEBUG_STREAM::get_channel_count();
  if (strcasecmp(value, "all") == 0) {
    std::printf(all_format, int(count));
    for (int16 i = 0; i < count; i++) {
      DEBUG_STREAM *channel = DEBUG_STREAM::get_channel(i);
      if (channel != nullptr) channel->set_flag(flags, true);
    }
    return;
  }
  short number = -1;
  std::sscanf(value, "%hd", &number);
  std::printf(one_format, int(number));
  DEBUG_STREAM *channel = number >= 0 && number < count ? DEBUG_STREAM::get_channel(number) : nullptr;
  if (channel == nullptr) {
    std::printf("ERROR: Stream %d was not found\n\n", int(number));
    end_program();
  }
  channel->set_flag(flags, true);
}

void list_channels() {
  std::printf("ID   Name\n--------------------\n\n");
  int16 count = DEBUG_STREAM::get_channel_count();
  for (int16 i = 0; i < count; i++) {
    DEBUG_STREAM *channel = DEBUG_STREAM::get_channel(i);
    if (channel != nullptr) std::printf("%2d   %s\n", int(i), channel->get_name());
  }
  std::printf("\n");
}

void print_system_reports() {
  std::printf("%s", get_app_settings_text());
  std::printf("\n");
  SYSTEM_INFO info;
  get_system_info(&info);
  std::printf("%s", get_system_info_text(&info));
  std::printf("\n");
}

// Carries out one "--ruft" option (longer than "--ruft" itself).
void run_option(const char *argument, const char *program_name) {
  if (strcasecmp(argument, "--ruft-listdebug") == 0) {
    list_channels();
    end_program();
  }
  if (starts_with_no_case(argument, "--ruft-showdebug=")) {
    enable_channels(argument + std::strlen("--ruft-showdebug="), DSF_WRITE_TO_CONSOLE,
                    "Enabling all %d debug channels\n", "Enabling debug channel %d\n");
    return;
  }
  if (starts_with_no_case(argument, "--ruft-logdebug=")) {
    enable_channels(argument + std::strlen("--ruft-logdebug="), DSF_LOG_TO_FILE, "Logging all %d debug channels\n",
                    "Logging debug channel %d\n");
    return;
  }
  if (starts_with_no_case(argument, "--ruft-echodebug=")) {
    set_debug_echo_id(argument + std::strlen("--ruft-echodebug="));
    return;
  }
  bool ends = strcasecmp(argument, "--ruft-varsz") == 0;
  if (ends || strcasecmp(argument, "--ruft-varsz-continue") == 0) {
    std::printf("%s", get_variable_sizes_text());
    std::printf("\n");
    if (ends) end_program();
    return;
  }
  ends = strcasecmp(argument, "--ruft-info") == 0;
  if (ends || strcasecmp(argument, "--ruft-info-continue") == 0) {
    print_system_reports();
    if (ends) end_program();
    return;
  }
  ends = strcasecmp(argument, "--ruft-version") == 0;
  if (ends || strcasecmp(argument, "--ruft-version-continue") == 0) {
    std::printf("%s (%d bit) %s %s\n", platform_settings.application_name ? platform_settings.application_name : "",
                int(platform_settings.bits), __DATE__, __TIME__);
    std::printf("\n");
    if (ends) end_program();
    return;
  }
  if (strcasecmp(argument, "--ruft-timing") == 0) {
    std::printf("Enabling timing trace\n");
    set_timing_output(true);
    return;
  }
  std::printf("ERROR: Command line option \"%s\" is not known\n\n", argument);
  show_usage(program_name);
}

void read_argument_file() {
  argument_file_lines.item_callback = delete_line;
  argument_file_lines.remove_all();
  FOLDER app_folder;
  if (!app_folder.set("$app")) return;
  TEXT_FILE *file = app_folder.open_text_file(ARGUMENT_FILE_NAME, TEXT_FILE_READ);
  if (file == nullptr) return;
  while (!file->at_end()) {
    RUFT_STRING *line = new RUFT_STRING();
    if (!file->read_whole_line(*line)) {
      delete line;
      break;
    }
    // A blank line is no argument.
    if (line->is_empty() || !argument_file_lines.add(line)) delete line;
  }
  close_text_file(file);
}

}  // namespace

const char *get_command_line_usage_text(const char *program_name) {
  static RUFT_STRING text;
  text.clear();
  text.append("usage: ");
  text.append(program_name ? program_name : "");
  text.append(
      " [--ruft | --ruft-listdebug | --ruft-showdebug=x | --ruft-varsz | --ruft-varsz-continue | --ruft-info | "
      "--ruft-info-continue ]\n\n");
  for (const OPTION_HELP &help : option_help) {
    text.append_format("  %-24s- %s\n", help.option, help.description);
  }
  text.append("\n");
  text.append(
      "NOTE: Command line args can be specified one per line in the file ruft_args.txt located next to the "
      "application file.\n\n");
  return text.c_str();
}

void parse_command_line(int argc, char **argv, int16 *out_count, char ***out_vector) {
  std::free(filtered_vector);
  filtered_vector = nullptr;
  if (argv == nullptr) {
    argument_file_lines.item_callback = delete_line;
    argument_file_lines.delete_all();
    return;
  }
  if (argc < 0) argc = 0;
  read_argument_file();

  int total = argc + argument_file_lines.count;
  char **vector = static_cast<char **>(std::malloc(sizeof(char *) * size_t(total + 1)));
  if (vector == nullptr) return;
  filtered_vector = vector;
  int count = 0;
  const char *program_name = argc > 0 && argv[0] ? argv[0] : "";
  bool skip_yes = false;

  for (int i = 0; i < total; i++) {
    char *argument = i < argc ? argv[i]
                              : static_cast<RUFT_STRING *>(argument_file_lines.get(i - argc))->text;
    if (argument == nullptr) continue;
    // Arguments the desktop adds: the process serial number and the document
    // revisions debug switch with its value.
    if (std::strncmp(argument, "-psn_0", 6) == 0) {
      skip_yes = false;
      continue;
    }
    if (std::strncmp(argument, "-NSDocumentRevisionsDebugMode", 29) == 0) {
      skip_yes = true;
      continue;
    }
    if (skip_yes && std::strncmp(argument, "YES", 3) == 0) {
      skip_yes = false;
      continue;
    }
    skip_yes = false;
    if (strncasecmp(argument, "--ruft", 6) != 0) {
      if (count < 32767) vector[count++] = argument;
      continue;
    }
    if (argument[6] == 0) show_usage(program_name);
    run_option(argument, program_name);
  }
  vector[count] = nullptr;
  if (out_count) *out_count = int16(count);
  if (out_vector) *out_vector = vector;
}
