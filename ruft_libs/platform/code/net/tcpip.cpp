// TCPIP: fixed connection slots over non-blocking IPv4 sockets, optionally secured with TLS.
#include "ruft_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "debug_tools/fatal_error.h"
#include "platform.h"

int32 tcpip_object_count = 0;
uint8 network_used = 0;
uint8 network_activity = 0;

namespace {

// A send that makes no progress for this long gives up instead of spinning forever.
constexpr uint32 send_stall_limit_ms = 10000;

thread_local char tls_error[256] = "";

void close_socket(int fd)
{
    if (fd < 0)
        return;
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

bool wait_socket(int fd, short events, int timeout_ms)
{
    pollfd p{fd, events, 0};
    return ::poll(&p, 1, timeout_ms < 0 ? 0 : timeout_ms) > 0;
}

void set_tls_error(const char* what)
{
    unsigned long code = ERR_get_error();
    if (code != 0) {
        char detail[200];
        ERR_error_string_n(code, detail, sizeof(detail));
        std::snprintf(tls_error, sizeof(tls_error), "%s: %s", what, detail);
    } else {
        std::snprintf(tls_error, sizeof(tls_error), "%s", what);
    }
    ERR_clear_error();
}

bool parse_dotted(const char* text, uint32* address)
{
    short part[4];
    int used = 0;
    if (std::sscanf(text, "%hd.%hd.%hd.%hd%n", &part[0], &part[1], &part[2], &part[3], &used) != 4 ||
        text[used] != 0)
        return false;
    uint32 host_order = 0;
    for (short p : part) {
        if (p < 0 || p > 255)
            return false;
        host_order = (host_order << 8) | uint32(p);
    }
    *address = htonl(host_order);
    return true;
}

bool lookup_ipv4(const char* name, uint32* address)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &result) != 0 || !result)
        return false;
    bool found = false;
    for (addrinfo* a = result; a; a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addr) {
            *address = reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
            found = true;
            break;
        }
    }
    ::freeaddrinfo(result);
    return found;
}

} // namespace

bool take_network_activity()
{
    bool was = network_activity != 0;
    network_activity = 0;
    return was;
}

const char* get_host_name()
{
    static char host[101];
    network_used = 1;
    if (::gethostname(host, sizeof(host) - 1) != 0) {
        host[0] = 0;
        return host;
    }
    host[sizeof(host) - 1] = 0;
    return host;
}

const char* resolve_host_name(const char* name)
{
    thread_local char dotted[32];
    dotted[0] = 0;
    network_used = 1;
    uint32 address = 0;
    if (!name || !name[0] || !lookup_ipv4(name, &address))
        return dotted;
    uint32 h = ntohl(address);
    std::snprintf(dotted, sizeof(dotted), "%d.%d.%d.%d", int(h >> 24), int((h >> 16) & 0xFF), int((h >> 8) & 0xFF),
                  int(h & 0xFF));
    return dotted;
}

uint32 get_ipv4_address(const char* text)
{
    if (!text || !text[0])
        return 0;
    uint32 address = 0;
    if (parse_dotted(text, &address))
        return address;
    network_used = 1;
    return lookup_ipv4(text, &address) ? address : 0;
}

// ---------------------------------------------------------------------------

TCPIP::TCPIP(int16 slots_wanted, int16 groups_a_wanted, int16 groups_b_wanted, int32 size)
    : slots(nullptr), slot_count(slots_wanted > 0 ? slots_wanted : 0), groups_a(nullptr),
      group_count_a(groups_a_wanted > 0 ? groups_a_wanted : 0), groups_b(nullptr),
      group_count_b(groups_b_wanted > 0 ? groups_b_wanted : 0), buffer_size(size)
{
    if (buffer_size <= 0)
        platform_fatal_error(10, nullptr);
    ++tcpip_object_count;
    bool ok = true;
    if (slot_count > 0) {
        slots = static_cast<TCPIP_SLOT*>(std::calloc(size_t(slot_count), sizeof(TCPIP_SLOT)));
        ok = slots != nullptr;
        for (int16 i = 0; ok && i < slot_count; ++i) {
            slots[i].socket = -1;
            slots[i].buffer = static_cast<uint8*>(std::malloc(size_t(buffer_size)));
            ok = slots[i].buffer != nullptr;
        }
    }
    if (ok && group_count_a > 0) {
        groups_a = static_cast<TCPIP_SOCKET_GROUP*>(std::calloc(size_t(group_count_a), sizeof(TCPIP_SOCKET_GROUP)));
        ok = groups_a != nullptr;
    }
    if (ok && group_count_b > 0) {
        groups_b = static_cast<TCPIP_SOCKET_GROUP*>(std::calloc(size_t(group_count_b), sizeof(TCPIP_SOCKET_GROUP)));
        ok = groups_b != nullptr;
    }
    if (!ok)
        platform_fatal_error(11, "Dynamic memory failed to allocate, this is normally due to a lack of free system memory");
}

TCPIP::~TCPIP()
{
    close(-1);
    release_groups_a(0);
    release_groups_b(0);
    for (int16 i = 0; slots && i < slot_count; ++i)
        std::free(slots[i].buffer);
    std::free(slots);
    std::free(groups_a);
    std::free(groups_b);
    if (--tcpip_object_count <= 0) {
        tcpip_object_count = 0;
        network_used = 0;
    }
}

int32 TCPIP::get_socket(int16 slot) const { return valid_slot(slot) ? slots[slot].socket : -1; }

bool TCPIP::is_slot_free(int16 slot) const { return valid_slot(slot) && slots[slot].socket < 0; }

bool TCPIP::is_secured(int16 slot) const { return valid_slot(slot) && slots[slot].tls != nullptr; }

uint16 TCPIP::get_local_port(int16 slot) const
{
    if (!valid_slot(slot) || slots[slot].socket < 0)
        return 0;
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    if (::getsockname(slots[slot].socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

int16 TCPIP::connect(const char* host, uint16 port)
{
    for (int16 i = 0; i < slot_count; ++i) {
        if (slots[i].socket < 0)
            return open_socket(i, TCPIP_KIND_TCP_CLIENT, host, port) ? i : int16(-1);
    }
    return -1;
}

bool TCPIP::open_socket(int16 slot, int32 kind, const char* host, uint16 port)
{
    if (!valid_slot(slot) || slots[slot].socket >= 0 || kind < TCPIP_KIND_TCP_CLIENT || kind > TCPIP_KIND_TCP_SERVER)
        return false;
    network_used = 1;
    bool udp = kind == TCPIP_KIND_UDP;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (kind == TCPIP_KIND_TCP_CLIENT) {
        address.sin_addr.s_addr = get_ipv4_address(host);
        if (address.sin_addr.s_addr == 0)
            return false;
    } else if (host && host[0]) {
        address.sin_addr.s_addr = get_ipv4_address(host);
        if (address.sin_addr.s_addr == 0)
            return false;
    } else {
        address.sin_addr.s_addr = htonl(INADDR_ANY);
    }

    int fd = ::socket(AF_INET, udp ? SOCK_DGRAM : SOCK_STREAM, udp ? IPPROTO_UDP : 0);
    if (fd < 0)
        return false;
    int on = 1;
    bool ok = true;
    if (udp) {
        ok = ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on)) == 0;
    } else {
        // SIGPIPE is avoided per send (MSG_NOSIGNAL); Linux has no socket option for it.
        ok = ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) == 0;
        if (ok && kind == TCPIP_KIND_TCP_CLIENT)
            ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    if (ok) {
        int flags = ::fcntl(fd, F_GETFL, 0);
        ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
    }
    if (ok) {
        linger l{};
        l.l_onoff = udp ? 1 : 0;
        l.l_linger = 0;
        ok = ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof(l)) == 0;
    }
    if (ok && !udp)
        ok = ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof(on)) == 0;
    if (ok) {
        int size = buffer_size;
        ok = ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size)) == 0 &&
             ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size)) == 0;
    }
    if (ok && kind == TCPIP_KIND_TCP_SERVER)
        ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
             ::listen(fd, slot_count) == 0;
    if (ok && udp)
        ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (!ok) {
        close_socket(fd);
        return false;
    }
    TCPIP_SLOT& s = slots[slot];
    s.socket = fd;
    s.kind = kind;
    s.received = 0;
    std::free(s.pending);
    s.pending = nullptr;
    s.pending_length = 0;
    if (kind == TCPIP_KIND_TCP_CLIENT)
        network_activity = 1;
    return true;
}

int16 TCPIP::accept(int16 server_slot)
{
    if (!valid_slot(server_slot) || slots[server_slot].socket < 0 || slots[server_slot].kind != TCPIP_KIND_TCP_SERVER)
        return -1;
    int16 target = -1;
    for (int16 i = 0; i < slot_count; ++i) {
        if (slots[i].socket < 0) {
            target = i;
            break;
        }
    }
    if (target < 0)
        return -1;
    int fd = ::accept(slots[server_slot].socket, nullptr, nullptr);
    if (fd < 0)
        return -1;
    int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        close_socket(fd);
        return -1;
    }
    TCPIP_SLOT& s = slots[target];
    s.socket = fd;
    s.kind = TCPIP_KIND_TCP_CLIENT;
    s.received = 0;
    s.pending_length = 0;
    network_activity = 1;
    return target;
}

void TCPIP::drop_tls(int16 slot)
{
    TCPIP_SLOT& s = slots[slot];
    if (!s.tls)
        return;
    SSL_shutdown(s.tls);   // one try: the socket is non-blocking and about to close
    SSL_free(s.tls);
    s.tls = nullptr;
    ERR_clear_error();
}

void TCPIP::close(int16 slot)
{
    if (slot == -1) {
        for (int16 i = 0; i < slot_count; ++i)
            close(i);
        return;
    }
    if (!valid_slot(slot))
        return;
    TCPIP_SLOT& s = slots[slot];
    drop_tls(slot);
    close_socket(s.socket);
    s.socket = -1;
    s.received = 0;
    std::free(s.pending);
    s.pending = nullptr;
    s.pending_length = 0;
}

void TCPIP::release_group_table(TCPIP_SOCKET_GROUP* groups, int16 count, uint16 owner)
{
    for (int16 i = 0; groups && i < count; ++i) {
        TCPIP_SOCKET_GROUP& g = groups[i];
        if (owner != 0 && g.owner != owner)
            continue;
        for (uint16 k = 0; g.sockets && k < g.count; ++k)
            close_socket(g.sockets[k]);
        std::free(g.sockets);
        g.sockets = nullptr;
        g.count = 0;
    }
}

void TCPIP::release_groups_a(uint16 owner) { release_group_table(groups_a, group_count_a, owner); }
void TCPIP::release_groups_b(uint16 owner) { release_group_table(groups_b, group_count_b, owner); }

int32 TCPIP::send(int16 slot, const void* data, int32 length)
{
    if (!valid_slot(slot) || slots[slot].socket < 0 || !data || length <= 0)
        return TCPIP_ERROR_BAD_ARGUMENT;
    TCPIP_SLOT& s = slots[slot];
    const char* p = static_cast<const char*>(data);
    int32 sent = 0;
    uint32 last_progress = get_time_msec();
    while (sent < length) {
        bool would_block = false;
        bool want_read = false;
        if (s.tls) {
            ERR_clear_error();
            int n = SSL_write(s.tls, p + sent, length - sent);
            if (n > 0) {
                sent += n;
                last_progress = get_time_msec();
                continue;
            }
            int e = SSL_get_error(s.tls, n);
            would_block = e == SSL_ERROR_WANT_WRITE || e == SSL_ERROR_WANT_READ;
            want_read = e == SSL_ERROR_WANT_READ;
        } else {
            ssize_t n = ::send(s.socket, p + sent, size_t(length - sent), MSG_NOSIGNAL);
            if (n > 0) {
                sent += int32(n);
                last_progress = get_time_msec();
                continue;
            }
            would_block = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
        }
        if (!would_block || get_time_msec() - last_progress > send_stall_limit_ms) {
            close(slot);
            return TCPIP_ERROR_CONNECTION_LOST;
        }
        wait_socket(s.socket, want_read ? POLLIN : POLLOUT, 10);
    }
    network_activity = 1;
    return length;
}

int32 TCPIP::receive(int16 slot, void* buffer, int32 size)
{
    if (!valid_slot(slot) || slots[slot].socket < 0 || !buffer || size <= 0)
        return TCPIP_ERROR_BAD_ARGUMENT;
    TCPIP_SLOT& s = slots[slot];
    if (s.tls) {
        ERR_clear_error();
        int n = SSL_read(s.tls, buffer, size);
        if (n > 0) {
            network_activity = 1;
            return n;
        }
        int e = SSL_get_error(s.tls, n);
        if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE)
            return 0;
        close(slot);
        return TCPIP_ERROR_CONNECTION_LOST;
    }
    ssize_t n = ::recv(s.socket, buffer, size_t(size), 0);
    if (n > 0) {
        network_activity = 1;
        return int32(n);
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return 0;
    if (n == 0 && s.kind == TCPIP_KIND_UDP)
        return 0;   // an empty datagram, not a closed connection
    close(slot);
    return TCPIP_ERROR_CONNECTION_LOST;
}

int32 TCPIP::receive_exact(int16 slot, void* buffer, int32 length)
{
    if (!valid_slot(slot) || slots[slot].socket < 0 || !buffer || length <= 0)
        return TCPIP_ERROR_BAD_ARGUMENT;
    TCPIP_SLOT& s = slots[slot];
    int32 target = length < buffer_size ? length : buffer_size;
    // Ask only for what completes this message, so no byte of the next one is taken and lost.
    int32 want = target - s.received;
    if (want > 0) {
        int32 got = receive(slot, s.buffer + s.received, want);
        if (got < 0)
            return got;
        s.received += got;
    }
    if (s.received < target)
        return 0;
    std::memcpy(buffer, s.buffer, size_t(target));
    s.received = 0;
    return target;
}

const char* TCPIP::get_tls_error() { return tls_error; }

const char* TCPIP::get_tls_description(int16 slot) const
{
    thread_local char description[128];
    description[0] = 0;
    if (is_secured(slot))
        std::snprintf(description, sizeof(description), "%s, %s", SSL_get_version(slots[slot].tls),
                      SSL_get_cipher_name(slots[slot].tls));
    return description;
}

bool TCPIP::start_tls(int16 slot, const char* host, bool verify, const char* ca_file, int32 timeout_ms)
{
    tls_error[0] = 0;
    if (!valid_slot(slot) || slots[slot].socket < 0 || slots[slot].kind != TCPIP_KIND_TCP_CLIENT || slots[slot].tls) {
        std::snprintf(tls_error, sizeof(tls_error), "%s", "slot is not an open TCP connection");
        return false;
    }
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    if (!context) {
        set_tls_error("cannot create TLS context");
        return false;
    }
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    if (verify) {
        bool store_ok = (ca_file && ca_file[0]) ? SSL_CTX_load_verify_locations(context, ca_file, nullptr) == 1
                                               : SSL_CTX_set_default_verify_paths(context) == 1;
        if (!store_ok) {
            set_tls_error("cannot load the certificate store");
            SSL_CTX_free(context);
            return false;
        }
        SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    } else {
        SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
    }
    SSL* ssl = SSL_new(context);
    SSL_CTX_free(context);   // the connection keeps its own reference
    if (!ssl) {
        set_tls_error("cannot create TLS connection");
        return false;
    }
    uint32 literal = 0;
    bool host_ok = true;
    if (host && host[0]) {
        if (parse_dotted(host, &literal)) {
            if (verify)
                host_ok = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host) == 1;
        } else {
            SSL_set_tlsext_host_name(ssl, host);
            if (verify)
                host_ok = SSL_set1_host(ssl, host) == 1;
        }
    } else if (verify) {
        host_ok = false;   // nothing to check the certificate against
    }
    if (!host_ok || SSL_set_fd(ssl, slots[slot].socket) != 1) {
        set_tls_error("cannot set up the server name check");
        SSL_free(ssl);
        return false;
    }
    uint32 start = get_time_msec();
    for (;;) {
        ERR_clear_error();
        int result = SSL_connect(ssl);
        if (result == 1)
            break;
        int e = SSL_get_error(ssl, result);
        int32 left = timeout_ms - int32(get_time_msec() - start);
        if ((e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) && left > 0) {
            wait_socket(slots[slot].socket, e == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, left);
            continue;
        }
        if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
            std::snprintf(tls_error, sizeof(tls_error), "%s", "TLS handshake timed out");
        } else {
            long verify_result = SSL_get_verify_result(ssl);
            if (verify_result != X509_V_OK)
                std::snprintf(tls_error, sizeof(tls_error), "certificate check failed: %s",
                              X509_verify_cert_error_string(verify_result));
            else
                set_tls_error("TLS handshake failed");
        }
        ERR_clear_error();
        SSL_free(ssl);
        return false;
    }
    slots[slot].tls = ssl;
    network_activity = 1;
    return true;
}

// ---------------------------------------------------------------------------

void NETWORK_PEER::delete_me(void* peer)
{
    auto* p = static_cast<NETWORK_PEER*>(peer);
    if (!p)
        return;
    std::free(p->buffer);
    delete p;
}

NETWORK_NODE::NETWORK_NODE() : TCPIP(1, 0, 0, 2048), name(nullptr), address(nullptr)
{
    peers.item_callback = NETWORK_PEER::delete_me;
}

NETWORK_NODE::~NETWORK_NODE()
{
    peers.delete_all();
    std::free(name);
    std::free(address);
}
