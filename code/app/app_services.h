// The services the lower libraries leave to the application (the database's
// table of application services, the utilities' progress and message boxes,
// the application monitor's hooks), filled by start-up as soon as the
// settings they need are read, and their tear-down at shutdown. The
// simulation's services are installed before start-up (main.cpp).
#pragma once

// Hooks that need no settings: progress feedback, on-screen keyboard, the utilities' progress window and message boxes, the
// statistics' context of the open game. First thing start-up does.
void install_app_hook_services();
// Settings of app.cfg the database reads for itself (crypt keys, save
// settings, accounts key) and the table of database files. Once app.cfg is
// open.
void install_database_file_services();
// The storyline trace switch and channel of the utilities (after the trace
// channels exist).
void install_storyline_trace();
// Copies the program-wide settings the database reads (developer tools,
// server mode, interface language, storyline trace, text database switch,
// female faces) into its service table and settings. Once start-up has read
// the late settings, and again once the loading sequence has read the rest.
void update_database_service_settings();
// Once the page manager and the screen exist: page navigation (with the
// page links a game reads when it opens) and the application monitor's
// hooks; with a window also the blocking message box (bound to the calling
// thread, the application thread) and the notch flag.
void install_screen_services(bool with_window);

// Shutdown: writes the tutorial progress, deletes the page history, the
// rich presence, the usage events and the tutorial steps, and takes the
// message-box hook and the statistics' context back (shutdown order).
void shutdown_app_services();
