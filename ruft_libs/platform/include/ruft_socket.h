// TCPIP: a thin layer over IPv4 sockets with a fixed number of connection slots, each a
// non-blocking socket with its own receive buffer. Slots are addressed by index.
// A slot can be secured with TLS (start_tls); send and receive then go through TLS.
#pragma once

#include "ruft_types.h"
#include "llist.h"
#include "ptrarray.h"

struct ssl_st;
struct ssl_ctx_st;

enum : int32 {
    TCPIP_KIND_TCP_CLIENT = 0,
    TCPIP_KIND_UDP = 1,
    TCPIP_KIND_TCP_SERVER = 2
};

// Error results of send/receive.
enum : int32 {
    TCPIP_ERROR_BAD_ARGUMENT = -1,
    TCPIP_ERROR_CONNECTION_LOST = -2
};

struct TCPIP_SLOT {
    int32 socket;          // -1 when free
    uint8* buffer;         // receive buffer of the object's buffer size
    int32 received;        // bytes collected by receive_exact
    uint8* pending;        // owned, may be null
    int32 pending_length;
    ssl_st* tls;           // null unless the slot was secured
    int32 kind;            // TCPIP_KIND_* of the open socket
};

struct TCPIP_SOCKET_GROUP {
    int32* sockets;        // owned
    uint16 count;
    uint16 owner;
};

class TCPIP {
public:
    // buffer_size 0 is fatal (10); a failed allocation is fatal (11).
    TCPIP(int16 slots, int16 group_count_a, int16 group_count_b, int32 buffer_size);
    ~TCPIP();
    TCPIP(const TCPIP&) = delete;
    TCPIP& operator=(const TCPIP&) = delete;

    // First free slot connected as a TCP client, or -1.
    int16 connect(const char* host, uint16 port);
    // kind 0 TCP client (connects to host), 1 UDP, 2 TCP server. UDP and server sockets bind
    // to host when one is given (e.g. "127.0.0.1"), else to any address. A slot in use is
    // refused. False (slot freed) on any failure.
    bool open_socket(int16 slot, int32 kind, const char* host, uint16 port);
    // Slot -1 closes all; out-of-range slots are ignored.
    void close(int16 slot);
    // Owner 0 releases every group of the table, another value only that owner's groups.
    void release_groups_a(uint16 owner);
    void release_groups_b(uint16 owner);

    // The whole length, -1 for bad arguments, -2 when the connection was lost (slot closed).
    int32 send(int16 slot, const void* data, int32 length);
    // Bytes received, 0 when nothing is waiting, -1 bad arguments, -2 connection lost.
    int32 receive(int16 slot, void* buffer, int32 size);
    // Collects into the slot's buffer; 0 until length bytes (or a full buffer) are there,
    // then copies them out and returns their count.
    int32 receive_exact(int16 slot, void* buffer, int32 length);

    // Accepts one waiting connection on a server slot into a free slot: its index, or -1.
    int16 accept(int16 server_slot);

    // TLS client handshake on a connected TCP slot (blocking up to timeout_ms). With verify
    // the server certificate is checked against the system store (or ca_file when given)
    // and against host. False on failure (the slot stays open, unsecured).
    bool start_tls(int16 slot, const char* host, bool verify, const char* ca_file, int32 timeout_ms);
    bool is_secured(int16 slot) const;
    // Protocol and cipher of a secured slot ("" when not secured).
    const char* get_tls_description(int16 slot) const;
    // Why the last start_tls on this thread failed ("" after a success).
    static const char* get_tls_error();

    int16 get_slot_count() const { return slot_count; }
    int32 get_buffer_size() const { return buffer_size; }
    int32 get_socket(int16 slot) const;
    bool is_slot_free(int16 slot) const;
    // Port a bound slot listens on (0 when unknown), for servers opened on port 0.
    uint16 get_local_port(int16 slot) const;

protected:
    bool valid_slot(int16 slot) const { return slot >= 0 && slot < slot_count; }
    void release_group_table(TCPIP_SOCKET_GROUP* groups, int16 count, uint16 owner);
    void drop_tls(int16 slot);

    TCPIP_SLOT* slots;
    int16 slot_count;
    TCPIP_SOCKET_GROUP* groups_a;
    int16 group_count_a;
    TCPIP_SOCKET_GROUP* groups_b;
    int16 group_count_b;
    int32 buffer_size;
};

// A peer record of NETWORK_NODE; owns its buffer.
struct NETWORK_PEER {
    uint8* buffer;
    int32 length;
    static void delete_me(void* peer);
};

// One-slot TCPIP with peer lists; created at start-up and destroyed at exit.
class NETWORK_NODE : public TCPIP {
public:
    NETWORK_NODE();
    ~NETWORK_NODE();
    PTRLLIST messages;
    PTRARRAY peers;        // NETWORK_PEER*, deleted through the item callback
    char* name;            // owned, may be null
    char* address;         // owned, may be null
};

// Process-wide state.
extern int32 tcpip_object_count;
extern uint8 network_used;       // set by the first network call, cleared with the last object
extern uint8 network_activity;   // set by every successful connect, send and receive
// Reads and clears the activity flag (once per tick).
bool take_network_activity();

// The machine's host name (at most 100 bytes), "" on failure.
const char* get_host_name();
// Dotted "%d.%d.%d.%d" of the name's first IPv4 address, "" when unresolved (shared buffer).
const char* resolve_host_name(const char* name);
// Address in network order; a dotted text is taken directly, names are resolved; 0 on failure.
uint32 get_ipv4_address(const char* text);
