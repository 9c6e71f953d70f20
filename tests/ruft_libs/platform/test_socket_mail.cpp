#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "base64.h"
#include "debug_tools/debug_stream.h"
#include "debug_tools/fatal_error.h"
#include "mail.h"
#include "ruft_socket.h"
#include "support/stepped_clock.h"

namespace {

using namespace std::chrono_literals;

// ---------------------------------------------------------------------------
// A self-signed certificate for 127.0.0.1, made once per process.

struct TEST_CERTIFICATE {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    std::string folder;
    std::string pem_path;

    TEST_CERTIFICATE()
    {
        char pattern[] = "/tmp/varo_mail_XXXXXX";
        folder = mkdtemp(pattern);
        key = EVP_EC_gen("P-256");
        certificate = X509_new();
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600L * 24);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            X509_add_ext(certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
        X509_sign(certificate, key, EVP_sha256());
        pem_path = folder + "/ca.pem";
        FILE* out = fopen(pem_path.c_str(), "w");
        PEM_write_X509(out, certificate);
        fclose(out);
    }
    ~TEST_CERTIFICATE()
    {
        X509_free(certificate);
        EVP_PKEY_free(key);
        std::system(("rm -rf '" + folder + "'").c_str());
    }
};

TEST_CERTIFICATE& test_certificate()
{
    static TEST_CERTIFICATE certificate;
    return certificate;
}

// ---------------------------------------------------------------------------
// A small SMTP peer on 127.0.0.1, one session, in a thread.

struct SMTP_PEER_OPTIONS {
    bool offer_starttls = true;
};

class SMTP_PEER {
public:
    explicit SMTP_PEER(SMTP_PEER_OPTIONS peer_options = {}) : options(peer_options)
    {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(listener, 1);
        socklen_t length = sizeof(address);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        worker = std::thread([this] { run(); });
    }
    ~SMTP_PEER()
    {
        shutdown(listener, SHUT_RDWR);
        worker.join();
        close(listener);
    }
    std::vector<std::string> commands()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return received_commands;
    }
    std::string data()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return received_data;
    }
    void wait_done()
    {
        for (int i = 0; i < 300 && !done; ++i)
            std::this_thread::sleep_for(10ms);
    }

    uint16 port = 0;

private:
    bool write_text(const std::string& text)
    {
        if (tls)
            return SSL_write(tls, text.data(), int(text.size())) == int(text.size());
        return send(client, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
    }
    bool read_line(std::string& line)
    {
        line.clear();
        char c;
        for (;;) {
            int n = tls ? SSL_read(tls, &c, 1) : int(recv(client, &c, 1, 0));
            if (n <= 0)
                return false;
            line.push_back(c);
            if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) {
                line.resize(line.size() - 2);
                return true;
            }
        }
    }
    void record(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        received_commands.push_back(line);
    }
    void run()
    {
        client = accept(listener, nullptr, nullptr);
        if (client < 0) {
            done = true;
            return;
        }
        timeval tv{5, 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(context, test_certificate().certificate);
        SSL_CTX_use_PrivateKey(context, test_certificate().key);
        write_text("220 peer ESMTP ready\r\n");
        std::string line;
        while (read_line(line)) {
            record(line);
            std::string verb = line.substr(0, line.find(' '));
            if (verb == "EHLO") {
                write_text(options.offer_starttls ? "250-peer greets you\r\n250-STARTTLS\r\n250 AUTH PLAIN\r\n"
                                                  : "250-peer greets you\r\n250 AUTH PLAIN\r\n");
            } else if (verb == "STARTTLS") {
                if (!options.offer_starttls) {
                    write_text("502 not here\r\n");
                    continue;
                }
                write_text("220 go ahead\r\n");
                tls = SSL_new(context);
                SSL_set_fd(tls, client);
                if (SSL_accept(tls) != 1)
                    break;
            } else if (verb == "AUTH") {
                write_text("235 accepted\r\n");
            } else if (verb == "MAIL" || verb == "RCPT") {
                write_text("250 ok\r\n");
            } else if (verb == "DATA") {
                write_text("354 go on\r\n");
                std::string body;
                while (read_line(line) && line != ".")
                    body += line + "\r\n";
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    received_data = body;
                }
                write_text("250 queued\r\n");
            } else {
                write_text("500 what\r\n");
            }
        }
        if (tls)
            SSL_free(tls);
        SSL_CTX_free(context);
        close(client);
        done = true;
    }

    SMTP_PEER_OPTIONS options;
    int listener = -1;
    int client = -1;
    SSL* tls = nullptr;
    std::thread worker;
    std::mutex mutex;
    std::vector<std::string> received_commands;
    std::string received_data;
    std::atomic<bool> done{false};
};

class Mail : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_smtp_tls_options(true, test_certificate().pem_path.c_str());
        email_trace_stream.set_flags(DSF_WRITE_TO_CONSOLE);
        testing::internal::CaptureStdout();
    }
    void TearDown() override
    {
        if (capturing)
            testing::internal::GetCapturedStdout();
        email_trace_stream.set_flags(0);
        set_smtp_tls_options(true, nullptr);
        get_mail_tcpip().close(-1);
    }
    std::string trace()
    {
        capturing = false;
        return testing::internal::GetCapturedStdout();
    }
    bool capturing = true;
    // The client's reply waits never run out: each ends with the peer's
    // reply or its closing, however slowly the peer's thread runs.
    STEPPED_CLOCK clock;
};

TEST_F(Mail, SendsOverVerifiedTlsWithAuthentication)
{
    SMTP_PEER peer;
    int16 slot = smtp_connect("127.0.0.1", peer.port, "client.test", "user", "secret");
    ASSERT_GE(slot, 0);
    EXPECT_TRUE(get_mail_tcpip().is_secured(slot));
    const char* body = "line one\n.\n..two\ttab\nend";
    ASSERT_TRUE(smtp_send_mail(slot, "to@example.test", "Greetings", body, "Me <me@example.test>",
                               MAIL_FORMAT_PLAIN_FIXED));
    smtp_close(&slot);
    EXPECT_EQ(slot, -1);
    peer.wait_done();

    char expected_auth[64];
    std::string credentials("\0user\0secret", 12);
    base64_encode(credentials.data(), int(credentials.size()), expected_auth, sizeof(expected_auth));
    std::vector<std::string> expected = {"EHLO client.test",
                                         "STARTTLS",
                                         "EHLO client.test",
                                         std::string("AUTH PLAIN ") + expected_auth,
                                         "MAIL FROM: Me <me@example.test>",
                                         "RCPT TO: <to@example.test>",
                                         "DATA"};
    EXPECT_EQ(peer.commands(), expected);

    std::string data = peer.data();
    EXPECT_EQ(data.rfind("Date: ", 0), 0u) << data;
    size_t from = data.find("From: Me <me@example.test>\r\n");
    ASSERT_NE(from, std::string::npos) << data;
    EXPECT_EQ(data.substr(from), "From: Me <me@example.test>\r\n"
                                 "Reply-To: Me <me@example.test>\r\n"
                                 "To: to@example.test\r\n"
                                 "Subject: Greetings\r\n"
                                 "Content-Type: text/plain; charset=us-ascii; format=fixed\r\n"
                                 "Content-Transfer-Encoding: 8bit\r\n"
                                 "\r\n"
                                 "line one\r\n"
                                 "..\r\n"
                                 "...two%09tab\r\n"
                                 "end\r\n");

    std::string log = trace();
    EXPECT_NE(log.find("Connecting to host 127.0.0.1:"), std::string::npos);
    EXPECT_NE(log.find("> AUTH PLAIN \r\n"), std::string::npos);
    EXPECT_EQ(log.find(expected_auth), std::string::npos);   // credentials never traced
    EXPECT_NE(log.find("= 250 AUTH PLAIN\n"), std::string::npos);
    EXPECT_NE(log.find("TLS session started (TLSv1."), std::string::npos);
    EXPECT_NE(log.find("Email send in "), std::string::npos);
    EXPECT_NE(log.find("Closing email connection\n"), std::string::npos);
}

TEST_F(Mail, UntrustedCertificateIsRefused)
{
    // Without the test's CA the system store does not know the peer.
    set_smtp_tls_options(true, nullptr);
    SMTP_PEER peer;
    EXPECT_EQ(smtp_connect("127.0.0.1", peer.port, "client.test", "user", "secret"), -1);
    peer.wait_done();
    for (const std::string& command : peer.commands())
        EXPECT_NE(command.rfind("AUTH", 0), 0u) << command;
    EXPECT_NE(trace().find("certificate check failed"), std::string::npos);
    for (int16 i = 0; i < 3; ++i)
        EXPECT_TRUE(get_mail_tcpip().is_slot_free(i));
}

TEST_F(Mail, UncheckedTlsWhenVerificationIsOff)
{
    set_smtp_tls_options(false, nullptr);
    SMTP_PEER peer;
    int16 slot = smtp_connect("127.0.0.1", peer.port, nullptr, nullptr, nullptr);
    ASSERT_GE(slot, 0);
    EXPECT_TRUE(get_mail_tcpip().is_secured(slot));
    smtp_close(&slot);
    peer.wait_done();
    // No credentials given: no AUTH.
    ASSERT_EQ(peer.commands().size(), 3u);
    EXPECT_EQ(peer.commands()[2].rfind("EHLO ", 0), 0u);
}

TEST_F(Mail, NoPlainTextFallbackWithoutStartTls)
{
    SMTP_PEER peer(SMTP_PEER_OPTIONS{false});
    EXPECT_EQ(smtp_connect("127.0.0.1", peer.port, "client.test", "user", "secret"), -1);
    peer.wait_done();
    EXPECT_EQ(peer.commands(), (std::vector<std::string>{"EHLO client.test", "STARTTLS"}));
}

TEST_F(Mail, SendMailRefusesBadArguments)
{
    SMTP_PEER peer;
    int16 slot = smtp_connect("127.0.0.1", peer.port, "client.test", nullptr, nullptr);
    ASSERT_GE(slot, 0);
    std::string long_subject(257, 's');
    EXPECT_FALSE(smtp_send_mail(-1, "a@b", "s", "b", "c@d", 0));
    EXPECT_FALSE(smtp_send_mail(slot, nullptr, "s", "b", "c@d", 0));
    EXPECT_FALSE(smtp_send_mail(slot, "a@b", nullptr, "b", "c@d", 0));
    EXPECT_FALSE(smtp_send_mail(slot, "a@b", "s", nullptr, "c@d", 0));
    EXPECT_FALSE(smtp_send_mail(slot, "a@b", "s", "b", nullptr, 0));
    EXPECT_FALSE(smtp_send_mail(slot, "a@b", long_subject.c_str(), "b", "c@d", 0));
    // A line break would smuggle in commands or headers.
    EXPECT_FALSE(smtp_send_mail(slot, "a@b>\r\nRCPT TO: <x@y", "s", "b", "c@d", 0));
    EXPECT_FALSE(smtp_send_mail(slot, "a@b", "s\r\nBcc: x@y", "b", "c@d", 0));
    // 256 characters are allowed; HTML format header.
    EXPECT_TRUE(smtp_send_mail(slot, "a@b", std::string(256, 's').c_str(), "<p>hi</p>", "c@d", MAIL_FORMAT_HTML));
    smtp_close(&slot);
    peer.wait_done();
    int mail_commands = 0;
    for (const std::string& command : peer.commands())
        mail_commands += command.rfind("MAIL FROM", 0) == 0;
    EXPECT_EQ(mail_commands, 1);
    EXPECT_NE(peer.data().find("Content-Type: text/html; charset=us-ascii; format=flowed\r\n"), std::string::npos);
}

// ---------------------------------------------------------------------------
// TCPIP over loopback: a server slot on one object, clients on another.

int16 accept_within(TCPIP& server, int16 listening)
{
    for (int i = 0; i < 200; ++i) {
        int16 slot = server.accept(listening);
        if (slot >= 0)
            return slot;
        std::this_thread::sleep_for(5ms);
    }
    return -1;
}

template <typename F>
int32 poll_until(F call)
{
    for (int i = 0; i < 400; ++i) {
        int32 result = call();
        if (result != 0)
            return result;
        std::this_thread::sleep_for(5ms);
    }
    return 0;
}

TEST(Tcpip, SlotsSendReceiveAndClose)
{
    TCPIP server(4, 0, 0, 2048);
    ASSERT_TRUE(server.open_socket(0, TCPIP_KIND_TCP_SERVER, "127.0.0.1", 0));
    uint16 port = server.get_local_port(0);
    ASSERT_NE(port, 0);
    EXPECT_FALSE(server.open_socket(0, TCPIP_KIND_TCP_SERVER, "127.0.0.1", 0));   // slot in use

    TCPIP client(3, 0, 0, 2048);
    int16 slots[3];
    int16 accepted[3];
    for (int i = 0; i < 3; ++i) {
        slots[i] = client.connect("127.0.0.1", port);
        EXPECT_EQ(slots[i], i);
        accepted[i] = accept_within(server, 0);
        ASSERT_GE(accepted[i], 1);
    }
    EXPECT_EQ(client.connect("127.0.0.1", port), -1);   // all slots taken

    // Nothing waiting: 0. Then data arrives.
    char buffer[64];
    EXPECT_EQ(client.receive(0, buffer, sizeof(buffer)), 0);
    take_network_activity();
    EXPECT_EQ(server.send(accepted[0], "hello", 5), 5);
    EXPECT_TRUE(take_network_activity());
    EXPECT_FALSE(take_network_activity());
    EXPECT_EQ(poll_until([&] { return client.receive(0, buffer, sizeof(buffer)); }), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");

    // Bad arguments.
    EXPECT_EQ(client.send(-1, "x", 1), -1);
    EXPECT_EQ(client.send(7, "x", 1), -1);
    EXPECT_EQ(client.send(0, nullptr, 1), -1);
    EXPECT_EQ(client.send(0, "x", 0), -1);
    EXPECT_EQ(client.receive(0, nullptr, 4), -1);

    // The peer closes: -2 and the slot is free again.
    server.close(accepted[1]);
    EXPECT_EQ(poll_until([&] { return client.receive(1, buffer, sizeof(buffer)); }), -2);
    EXPECT_TRUE(client.is_slot_free(1));
    EXPECT_EQ(client.send(1, "x", 1), -1);
    EXPECT_EQ(client.connect("127.0.0.1", port), 1);   // first free slot again
    ASSERT_GE(accept_within(server, 0), 1);

    client.close(99);   // ignored
    client.close(-1);
    for (int16 i = 0; i < 3; ++i)
        EXPECT_TRUE(client.is_slot_free(i));
}

TEST(Tcpip, ReceiveExactKeepsFollowingBytes)
{
    TCPIP server(2, 0, 0, 2048);
    ASSERT_TRUE(server.open_socket(0, TCPIP_KIND_TCP_SERVER, "127.0.0.1", 0));
    TCPIP client(1, 0, 0, 8);
    ASSERT_EQ(client.connect("127.0.0.1", server.get_local_port(0)), 0);
    int16 peer = accept_within(server, 0);
    ASSERT_EQ(peer, 1);

    char out[16] = {};
    ASSERT_EQ(server.send(peer, "AB", 2), 2);
    // Part of a message: 0 until it is complete.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(client.receive_exact(0, out, 4), 0);
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_EQ(server.send(peer, "CDEF", 4), 4);
    EXPECT_EQ(poll_until([&] { return client.receive_exact(0, out, 4); }), 4);
    EXPECT_EQ(std::string(out, 4), "ABCD");
    EXPECT_EQ(poll_until([&] { return client.receive_exact(0, out, 2); }), 2);
    EXPECT_EQ(std::string(out, 2), "EF");

    // A message longer than the buffer gives a full buffer.
    ASSERT_EQ(server.send(peer, "0123456789", 10), 10);
    EXPECT_EQ(poll_until([&] { return client.receive_exact(0, out, 12); }), 8);
    EXPECT_EQ(std::string(out, 8), "01234567");
}

TEST(Tcpip, UdpAndAddresses)
{
    TCPIP udp(1, 1, 1, 1024);
    ASSERT_TRUE(udp.open_socket(0, TCPIP_KIND_UDP, "127.0.0.1", 0));
    char buffer[8];
    EXPECT_EQ(udp.receive(0, buffer, sizeof(buffer)), 0);
    udp.release_groups_a(0);
    udp.release_groups_b(5);

    EXPECT_EQ(get_ipv4_address("127.0.0.1"), htonl(INADDR_LOOPBACK));
    EXPECT_EQ(get_ipv4_address("10.1.2.3"), htonl(0x0A010203));
    EXPECT_EQ(get_ipv4_address(""), 0u);
    EXPECT_EQ(get_ipv4_address(nullptr), 0u);
    EXPECT_STREQ(resolve_host_name(nullptr), "");
    EXPECT_STREQ(resolve_host_name("127.0.0.1"), "127.0.0.1");
    EXPECT_LE(std::strlen(get_host_name()), 100u);
}

TEST(Tcpip, MultiLineReplySucceedsOnlyAtItsLastLine)
{
    TCPIP server(2, 0, 0, 2048);
    ASSERT_TRUE(server.open_socket(0, TCPIP_KIND_TCP_SERVER, "127.0.0.1", 0));
    int16 slot = get_mail_tcpip().connect("127.0.0.1", server.get_local_port(0));
    ASSERT_GE(slot, 0);
    int16 peer = accept_within(server, 0);
    ASSERT_GE(peer, 1);
    {
        // The wait lasts until the last line, however late the sender runs.
        STEPPED_CLOCK clock;
        std::atomic<bool> last_line_sent{false};
        std::thread later([&] {
            server.send(peer, "250-first\r\n250-sec", 18);
            std::this_thread::sleep_for(300ms);
            last_line_sent = true;
            server.send(peer, "ond\r\n250 last\r\n", 15);
        });
        EXPECT_TRUE(smtp_wait_reply(slot, 250));
        EXPECT_TRUE(last_line_sent) << "the wait ended before the last line was sent";
        later.join();
    }

    // A final reply with another code fails on that reply, not at the
    // deadline: the trace shows the reply and no time-out.
    server.send(peer, "550 no such user\r\n", 18);
    email_trace_stream.set_flags(DSF_WRITE_TO_CONSOLE);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(smtp_wait_reply(slot, 250));
    const std::string trace = testing::internal::GetCapturedStdout();
    email_trace_stream.set_flags(0);
    EXPECT_NE(trace.find("= 550 no such user"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("Timed out"), std::string::npos) << trace;
    get_mail_tcpip().close(slot);
}

struct STOPPED {
    std::string text;
};
std::string fatal_text;
void keep_text(const char*, const char* text) { fatal_text = text; }
[[noreturn]] void throw_stop(const char*, int32) { throw STOPPED{fatal_text}; }

TEST(Tcpip, ZeroBufferSizeIsFatal)
{
    FATAL_ERROR_HOOKS hooks{keep_text, nullptr, throw_stop};
    set_fatal_error_hooks(&hooks);
    try {
        TCPIP broken(1, 0, 0, 0);
        ADD_FAILURE() << "constructor returned";
    } catch (const STOPPED& stopped) {
        EXPECT_EQ(stopped.text, "ERROR: 000A:\nReceive buffer ssize supplied to TCPIP::TCPIP() was invalid ");
    }
    set_fatal_error_hooks(nullptr);
}

} // namespace
