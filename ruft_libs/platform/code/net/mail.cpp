// SMTP mail sending with STARTTLS, traced on the "Email Trace" channel.
#include "mail.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "base64.h"
#include "debug_tools/debug_stream.h"
#include "platform.h"
#include "ruft_socket.h"
#include "shell_services.h"

namespace {

constexpr uint32 reply_timeout_ms = 3000;
constexpr int32 tls_timeout_ms = 3000;
constexpr size_t max_subject_length = 256;
constexpr int max_auth_base64 = 256;

struct TLS_OPTIONS {
    bool verify = true;
    std::string ca_file;
};

TLS_OPTIONS& tls_options()
{
    static TLS_OPTIONS options;
    return options;
}

// Sends one command and traces it as "> %s".
bool send_command(int16 slot, const char* command)
{
    format_message(&email_trace_stream, "> %s", command);
    int32 length = int32(std::strlen(command));
    return get_mail_tcpip().send(slot, command, length) == length;
}

bool send_format(int16 slot, const char* format, const char* value) __attribute__((format(printf, 2, 0)));
bool send_format(int16 slot, const char* format, const char* value)
{
    std::string line(std::strlen(format) + std::strlen(value) + 1, '\0');
    int n = std::snprintf(line.data(), line.size(), format, value);
    line.resize(n > 0 ? size_t(n) : 0);
    return send_command(slot, line.c_str());
}

bool send_raw(int16 slot, const std::string& data)
{
    if (data.empty())
        return true;
    return get_mail_tcpip().send(slot, data.data(), int32(data.size())) == int32(data.size());
}

// Line breaks in an address or subject would let the text write its own commands or headers.
bool has_line_break(const char* text) { return std::strpbrk(text, "\r\n") != nullptr; }

} // namespace

TCPIP& get_mail_tcpip()
{
    static TCPIP mail(3, 0, 0, 2048);
    return mail;
}

void set_smtp_tls_options(bool verify, const char* ca_file)
{
    tls_options().verify = verify;
    tls_options().ca_file = ca_file ? ca_file : "";
}

bool smtp_wait_reply(int16 slot, int16 code)
{
    if (slot < 0)
        return false;
    TCPIP& tcpip = get_mail_tcpip();
    uint32 start = get_time_msec();
    std::string carry;   // a line split across two receives
    char buffer[1024];
    while (get_time_msec() - start < reply_timeout_ms) {
        int32 got = tcpip.receive(slot, buffer, 1023);
        if (got < 0)
            break;
        if (got == 0) {
            sleep_msec(1);
            continue;
        }
        carry.append(buffer, size_t(got));
        size_t end;
        while ((end = carry.find("\r\n")) != std::string::npos) {
            std::string line = carry.substr(0, end);
            carry.erase(0, end + 2);
            format_message(&email_trace_stream, "= %s\n", line.c_str());
            short number = 0;
            if (std::sscanf(line.c_str(), "%hd", &number) != 1)
                continue;
            bool last_line = line.size() < 4 || line[3] != '-';
            if (number == code && last_line)
                return true;
            // A finished reply with another code ends the wait: the wanted one will not come.
            if (last_line && number >= 400)
                return false;
        }
    }
    format_message(&email_trace_stream, "Timed out waiting for data\n");
    return false;
}

int16 smtp_connect(const char* host, uint16 port, const char* client_name, const char* user, const char* password)
{
    if (!host || !host[0])
        return -1;
    if (!client_name)
        client_name = get_host_name();
    if (!client_name[0])
        client_name = "localhost";
    std::string client(client_name);
    if (has_line_break(client.c_str()))
        client = "localhost";
    format_message(&email_trace_stream, "Connecting to host %s:%hd\n", host, short(port));
    TCPIP& tcpip = get_mail_tcpip();
    int16 slot = tcpip.connect(host, port);
    if (slot < 0) {
        format_message(&email_trace_stream, "Unable to connect to host %s\n", host);
        return -1;
    }
    bool ok = smtp_wait_reply(slot, 220) && send_format(slot, "EHLO %s\r\n", client.c_str()) &&
              smtp_wait_reply(slot, 250);
    // Everything after this point, credentials included, goes through TLS.
    ok = ok && send_command(slot, "STARTTLS\r\n") && smtp_wait_reply(slot, 220);
    if (ok) {
        const TLS_OPTIONS& options = tls_options();
        ok = tcpip.start_tls(slot, host, options.verify, options.ca_file.c_str(), tls_timeout_ms);
        if (ok)
            format_message(&email_trace_stream, "TLS session started (%s)%s\n", tcpip.get_tls_description(slot),
                           options.verify ? "" : ", server certificate not checked");
        else
            format_message(&email_trace_stream, "TLS handshake failed: %s\n", TCPIP::get_tls_error());
    }
    ok = ok && send_format(slot, "EHLO %s\r\n", client.c_str()) && smtp_wait_reply(slot, 250);
    if (!ok) {
        tcpip.close(slot);
        return -1;
    }
    if (user && password) {
        size_t user_length = std::strlen(user);
        size_t password_length = std::strlen(password);
        std::string credentials(1, '\0');
        credentials.append(user, user_length);
        credentials.push_back('\0');
        credentials.append(password, password_length);
        int needed = base64_encode(credentials.data(), int(credentials.size()), nullptr, 0);
        if (needed > max_auth_base64) {
            format_message(&email_trace_stream, "Credentials too long for AUTH PLAIN\n");
        } else {
            char encoded[max_auth_base64 + 1];
            base64_encode(credentials.data(), int(credentials.size()), encoded, int(sizeof(encoded)));
            std::string command = std::string("AUTH PLAIN ") + encoded + "\r\n";
            // The trace leaves the credentials out.
            format_message(&email_trace_stream, "> AUTH PLAIN \r\n");
            if (send_raw(slot, command))
                smtp_wait_reply(slot, 235);
            std::memset(command.data(), 0, command.size());
            std::memset(encoded, 0, sizeof(encoded));
        }
        std::memset(credentials.data(), 0, credentials.size());
    }
    return slot;
}

bool smtp_send_mail(int16 slot, const char* to, const char* subject, const char* body, const char* from, int32 format)
{
    if (slot < 0 || !to || !subject || !body || !from || std::strlen(subject) > max_subject_length)
        return false;
    if (has_line_break(to) || has_line_break(from) || has_line_break(subject)) {
        format_message(&email_trace_stream, "Address or subject holds a line break; mail not sent\n");
        return false;
    }
    uint32 start = get_time_msec();
    if (!send_format(slot, std::strchr(from, '<') ? "MAIL FROM: %s\r\n" : "MAIL FROM: <%s>\r\n", from) ||
        !smtp_wait_reply(slot, 250))
        return false;
    if (!send_format(slot, std::strchr(to, '<') ? "RCPT TO: %s\r\n" : "RCPT TO: <%s>\r\n", to) ||
        !smtp_wait_reply(slot, 250))
        return false;
    if (!send_command(slot, "DATA\r\n") || !smtp_wait_reply(slot, 354))
        return false;

    const char* content_type = format == MAIL_FORMAT_PLAIN_FIXED ? "Content-Type: text/plain; charset=us-ascii; format=fixed\r\n"
                               : format == MAIL_FORMAT_HTML     ? "Content-Type: text/html; charset=us-ascii; format=flowed\r\n"
                                                                : "Content-Type: text/plain; charset=us-ascii; format=flowed\r\n";
    if (!send_format(slot, "Date: %s\r\n", format_gmt_date(int64(std::time(nullptr)))) ||
        !send_format(slot, "From: %s\r\n", from) || !send_format(slot, "Reply-To: %s\r\n", from) ||
        !send_format(slot, "To: %s\r\n", to) || !send_format(slot, "Subject: %s\r\n", subject) ||
        !send_command(slot, content_type) || !send_command(slot, "Content-Transfer-Encoding: 8bit\r\n\r\n"))
        return false;

    std::string chunk;
    bool line_start = true;
    for (const char* p = body; *p; ++p) {
        uint8 c = uint8(*p);
        if (line_start && c == '.')
            chunk.push_back('.');
        line_start = false;
        if (c == '\n') {
            chunk.append("\r\n");
            line_start = true;
        } else if (c >= 32) {
            chunk.push_back(char(c));
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof(escaped), "%%%02X", unsigned(c));
            chunk.append(escaped);
        }
        if (chunk.size() >= 256 || p[1] == 0) {
            if (!send_raw(slot, chunk))
                return false;
            chunk.clear();
        }
    }
    if (!send_command(slot, "\r\n.\r\n") || !smtp_wait_reply(slot, 250))
        return false;
    format_message(&email_trace_stream, "Email send in %.2f seconds\n", (get_time_msec() - start) / 1000.0);
    return true;
}

void smtp_close(int16* slot)
{
    format_message(&email_trace_stream, "Closing email connection\n");
    if (!slot)
        return;
    if (*slot != -1)
        get_mail_tcpip().close(*slot);
    *slot = -1;
}
