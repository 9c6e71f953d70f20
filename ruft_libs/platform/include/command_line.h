// Command-line parsing: adds the arguments of "ruft_args.txt" next to the
// application, drops the arguments the desktop adds, runs the platform's own
// "--ruft" options and hands every other argument, in order, to the game.
#pragma once

#include "ruft_types.h"

// Fills *out_count and *out_vector with the filtered arguments (the vector
// points into argv and into the kept argument-file lines). Options that end
// the program print their output and exit with status -1. With argv null it
// only frees what the previous call built (shut-down).
void parse_command_line(int argc, char **argv, int16 *out_count, char ***out_vector);

// The usage text as parse_command_line prints it (program_name is argv[0]).
const char *get_command_line_usage_text(const char *program_name);
