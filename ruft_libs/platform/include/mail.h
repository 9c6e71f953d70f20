// Mail sending over SMTP with STARTTLS, traced on the "Email Trace" channel.
#pragma once

#include "ruft_types.h"

class TCPIP;

enum : int32 {
    MAIL_FORMAT_PLAIN_FLOWED = 0,
    MAIL_FORMAT_PLAIN_FIXED = 1,
    MAIL_FORMAT_HTML = 2
};

// The mail object (3 slots, 2048-byte buffers).
TCPIP& get_mail_tcpip();

// TLS settings of the SMTP session. verify defaults on (system store, server name checked);
// ca_file, when not null/empty, replaces the system store (tests use their own CA).
void set_smtp_tls_options(bool verify, const char* ca_file);

// Connects, says EHLO, secures the session with STARTTLS and authenticates (AUTH PLAIN)
// when user and password are given. The slot, or -1.
int16 smtp_connect(const char* host, uint16 port, const char* client_name, const char* user,
                   const char* password);
// Waits up to 3 seconds for the last line of a reply with that code.
bool smtp_wait_reply(int16 slot, int16 code);
// format 1 plain fixed, 2 HTML, other plain flowed.
bool smtp_send_mail(int16 slot, const char* to, const char* subject, const char* body,
                    const char* from, int32 format);
void smtp_close(int16* slot);
