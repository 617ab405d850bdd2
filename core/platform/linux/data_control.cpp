/*
 * Gives the program access to the Wayland clipboard through a compositor's data-control protocol,
 * preferring the ext one and falling back to the zwlr one; the same Client template serves both
 * through the trait structs. connect() lists the registry's globals, binds the first seat and a
 * manager, and start() waits for the first selection before the client is returned. Compositor
 * events are then read and dispatched from a GLib watch on the display's socket, on the default
 * main context. Each read of the selection and each write of offered content runs through a
 * non-blocking pipe as a Transfer owned by the client, driven by its own fd watch and deadline
 * timer and ended by finish().
 */
#include "platform/linux/data_control.hpp"

#include "common/glib_handle.hpp"
#include "ext-data-control-v1-client.h"
#include "wlr-data-control-unstable-v1-client.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <glib-unix.h>
#include <list>
#include <unistd.h>
#include <wayland-client.h>

namespace scrivlet::platform {
namespace {

// Returned when the display cannot be opened and when the round trip in start() fails.
constexpr const char* unreachable = "the Wayland compositor cannot be reached";
constexpr const char* read_failed = "Unable to read the clipboard";
// A write the reader has not drained within five seconds is ended by on_transfer_late.
constexpr unsigned write_deadline_ms = 5000;
// One write call sends at most this much, and one read call reads at most this much into a stack
// buffer of this size.
constexpr std::size_t chunk_bytes = 64 * 1024;

// The two protocols differ only in their names: each trait names the same requests.
#define SCRIVLET_DATA_CONTROL(Trait, prefix, manager_version)                                      \
    struct Trait {                                                                                 \
        using Manager = prefix##_data_control_manager_v1;                                          \
        using Device = prefix##_data_control_device_v1;                                            \
        using Source = prefix##_data_control_source_v1;                                            \
        using Offer = prefix##_data_control_offer_v1;                                              \
        using DeviceListener = prefix##_data_control_device_v1_listener;                           \
        using SourceListener = prefix##_data_control_source_v1_listener;                           \
        using OfferListener = prefix##_data_control_offer_v1_listener;                             \
        static constexpr std::string_view name = #prefix "_data_control_manager_v1";               \
        static constexpr uint32_t version = manager_version;                                       \
        static const wl_interface* interface() {                                                   \
            return &prefix##_data_control_manager_v1_interface;                                    \
        }                                                                                          \
        static Device* get_device(Manager* m, wl_seat* seat) {                                     \
            return prefix##_data_control_manager_v1_get_data_device(m, seat);                      \
        }                                                                                          \
        static Source* create_source(Manager* m) {                                                 \
            return prefix##_data_control_manager_v1_create_data_source(m);                         \
        }                                                                                          \
        static void destroy(Manager* m) { prefix##_data_control_manager_v1_destroy(m); }           \
        static void destroy(Device* d) { prefix##_data_control_device_v1_destroy(d); }             \
        static void destroy(Source* s) { prefix##_data_control_source_v1_destroy(s); }             \
        static void destroy(Offer* o) { prefix##_data_control_offer_v1_destroy(o); }               \
        static void listen(Device* d, const DeviceListener* l, void* data) {                       \
            prefix##_data_control_device_v1_add_listener(d, l, data);                              \
        }                                                                                          \
        static void listen(Source* s, const SourceListener* l, void* data) {                       \
            prefix##_data_control_source_v1_add_listener(s, l, data);                              \
        }                                                                                          \
        static void listen(Offer* o, const OfferListener* l, void* data) {                         \
            prefix##_data_control_offer_v1_add_listener(o, l, data);                               \
        }                                                                                          \
        static void set_selection(Device* d, Source* s) {                                          \
            prefix##_data_control_device_v1_set_selection(d, s);                                   \
        }                                                                                          \
        static void add_type(Source* s, const char* type) {                                        \
            prefix##_data_control_source_v1_offer(s, type);                                        \
        }                                                                                          \
        static void receive(Offer* o, const char* type, int fd) {                                  \
            prefix##_data_control_offer_v1_receive(o, type, fd);                                   \
        }                                                                                          \
    };

// The version is the highest this code speaks; bind_client asks for the lower of it and what the
// compositor advertises.
SCRIVLET_DATA_CONTROL(ExtProtocol, ext, 1)
SCRIVLET_DATA_CONTROL(WlrProtocol, zwlr, 2)
#undef SCRIVLET_DATA_CONTROL

using Display = std::unique_ptr<wl_display, decltype(&wl_display_disconnect)>;

// Where a global is, once the registry has listed it.
struct Global {
    // A name of 0 is taken as "not listed": on_global fills only such slots and connect() fails on
    // them.
    uint32_t name = 0;
    uint32_t version = 0;
};

struct Globals {
    Global seat, ext, wlr;
};

// Called for each global the compositor announces during the round trip in connect(); `data` is
// that call's Globals.
void on_global(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version) {
    auto& globals = *static_cast<Globals*>(data);
    const std::string_view found = interface;
    // Any other interface gets no slot and is ignored.
    Global* slot = found == "wl_seat"           ? &globals.seat
                   : found == ExtProtocol::name ? &globals.ext
                   : found == WlrProtocol::name ? &globals.wlr
                                                : nullptr;
    // The first seat is the user's; a second one is rare and has its own clipboard.
    if (slot && slot->name == 0)
        *slot = {name, version};
}

// Removed globals are not followed.
void on_global_remove(void*, wl_registry*, uint32_t) {}

// Field order is the protocol's: global, then global_remove.
constexpr wl_registry_listener registry_listener{&on_global, &on_global_remove};

// One transfer through a pipe: the selection read into memory, or our content written out.
// The owner ends it once done, failed or late.
struct Transfer {
    // The read end of our pipe for a read, or the descriptor the compositor gave for a write; the
    // destructor closes it.
    int fd;
    // What a read has received, or what a write sends, shared with the offered content.
    std::string bytes;
    DataControl::Bytes sent;
    // Offset in the sent bytes where the next write starts.
    std::size_t done_bytes = 0;
    // A read that gathers more than this many bytes fails.
    std::size_t max_bytes = 0;
    // on_transfer_ready tells a read from a write by this being set.
    DataControl::Received received; // empty for a write
    // Fires when the pipe is ready; the deadline fires when the transfer is late.
    GSourcePtr watch;
    GSourcePtr deadline;

    // Destroying both sources here keeps either from firing for a freed Transfer.
    ~Transfer() {
        for (GSource* source : {watch.get(), deadline.get()})
            if (source)
                g_source_destroy(source);
        ::close(fd);
    }
};

// One instance owns the display connection and every proxy made from it, and destroys them in its
// destructor.
template <typename P> class Client final : public DataControl {
  public:
    Client(Display display, wl_registry* registry, wl_seat* seat, typename P::Manager* manager)
        : m_display(std::move(display)), m_registry(registry), m_seat(seat), m_manager(manager),
          m_device(P::get_device(manager, seat)) {
        // The client is the device listener's user data, so the static handlers find it.
        P::listen(m_device, &device_listener, this);
        // Wakes on_readable when the compositor's socket has events, or on hang-up or error.
        m_watch.reset(
            g_unix_fd_source_new(wl_display_get_fd(m_display.get()),
                                 static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR)));
        g_source_set_callback(m_watch.get(), G_SOURCE_FUNC(&on_readable), this, nullptr);
        g_source_attach(m_watch.get(), nullptr);
    }

    // Transfers go first, closing their pipes and removing their sources; the display itself
    // disconnects last, when m_display is destroyed after this body.
    ~Client() override {
        m_transfers.clear();
        g_source_destroy(m_watch.get());
        if (m_selection)
            drop_offer(m_selection);
        if (m_source)
            P::destroy(m_source);
        if (m_device)
            P::destroy(m_device);
        P::destroy(m_manager);
        wl_seat_destroy(m_seat);
        wl_registry_destroy(m_registry);
    }

    // The first selection is sent on binding: it is known before the client is handed out.
    Result<void> start() {
        // The round trip sends get_data_device and dispatches the answer: the offer, its types and
        // the selection event, so m_types is filled before the client is returned. No callback is
        // set yet, so this first selection is not reported.
        if (wl_display_roundtrip(m_display.get()) < 0)
            return Failure{unreachable};
        return {};
    }

    std::string_view protocol() const override { return P::name; }
    // Only one callback is kept; a later call replaces it.
    void on_selection(std::function<void()> changed) override { m_changed = std::move(changed); }
    const std::vector<std::string>& offered_types() const override { return m_types; }
    // Stays true until on_cancelled or clear() drops our source.
    bool holds_selection() const override { return m_source != nullptr; }

    // The pipe's write end goes to the compositor for the selection's owner; our copy is closed so
    // that end-of-file comes when the owner closes its copy.
    void receive(std::string_view type, std::size_t max_bytes, unsigned deadline_ms,
                 Received done) override {
        std::array<int, 2> ends{};
        // Without a selection, or when no pipe can be made, `done` is answered at once, before
        // receive returns.
        if (!m_selection || ::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0)
            return done(Failure{read_failed});
        P::receive(m_selection, std::string(type).c_str(), ends[1]);
        ::close(ends[1]);
        // Sends the receive request now rather than at the next dispatch.
        flush();
        auto& transfer = start_transfer(ends[0], G_IO_IN, deadline_ms);
        // Set after start_transfer; the watch cannot fire before control is back in the main loop.
        transfer.max_bytes = max_bytes;
        transfer.received = std::move(done);
    }

    // Every type in `content` is announced on a new source, which becomes the selection and
    // replaces any earlier source of ours.
    Result<void> offer(Content content) override {
        if (!m_device)
            return Failure{"Unable to write the clipboard: the seat is gone"};
        auto* source = P::create_source(m_manager);
        P::listen(source, &source_listener, this);
        for (const auto& [type, bytes] : content)
            P::add_type(source, type.c_str());
        P::set_selection(m_device, source);
        // The old source is destroyed only after set_selection has replaced it.
        if (m_source)
            P::destroy(m_source);
        m_source = source;
        // Kept so that on_send can find the bytes for the type a reader asks for.
        m_content = std::move(content);
        // The compositor cancels a source it refuses; the round trip hears it.
        if (wl_display_roundtrip(m_display.get()) < 0)
            return Failure{"Unable to write the clipboard: the compositor closed the connection"};
        // on_cancelled, run during the round trip, sets m_source to nullptr, so a refused source
        // no longer matches.
        if (m_source != source)
            return Failure{"Unable to write the clipboard: the compositor refused it"};
        return {};
    }

    // Does nothing once on_finished has dropped the device.
    void clear() override {
        if (!m_device)
            return;
        P::set_selection(m_device, nullptr);
        drop_source();
        flush();
    }

  private:
    using Offer = typename P::Offer;

    // Never blocks: a round trip of offer() may have read the events since the poll, and
    // wl_display_dispatch would then wait for the next one.
    static gboolean on_readable(int, GIOCondition condition, gpointer self) {
        auto& client = *static_cast<Client*>(self);
        wl_display* display = client.m_display.get();
        // On hang-up, error or a failed read or dispatch the watch is removed, and no further
        // compositor events are handled.
        if ((condition & (G_IO_HUP | G_IO_ERR)) != 0)
            return G_SOURCE_REMOVE;
        // prepare_read fails when events are already queued, as after offer()'s round trip; then
        // the socket is not read and only the queued events are dispatched.
        if (wl_display_prepare_read(display) == 0 && wl_display_read_events(display) < 0)
            return G_SOURCE_REMOVE;
        if (wl_display_dispatch_pending(display) < 0)
            return G_SOURCE_REMOVE;
        // Sends requests the handlers made, such as destroys.
        client.flush();
        return G_SOURCE_CONTINUE;
    }

    void flush() { wl_display_flush(m_display.get()); }

    // Each offer's user data is a heap vector of its types, made in on_data_offer and freed in
    // drop_offer.
    static std::vector<std::string>* types_of(Offer* offer) {
        return static_cast<std::vector<std::string>*>(
            wl_proxy_get_user_data(reinterpret_cast<wl_proxy*>(offer)));
    }

    static void drop_offer(Offer* offer) {
        delete types_of(offer);
        P::destroy(offer);
    }

    // Clears the content with the source, so offered bytes are not kept after our selection ends.
    void drop_source() {
        if (m_source)
            P::destroy(m_source);
        m_source = nullptr;
        m_content.clear();
    }

    // A new offer is announced before its types and before the selection event that names it.
    static void on_data_offer(void*, typename P::Device*, Offer* offer) {
        P::listen(offer, &offer_listener, new std::vector<std::string>);
    }

    static void on_type(void*, Offer* offer, const char* type) {
        types_of(offer)->emplace_back(type);
    }

    // Takes ownership of the new offer and drops the previous one; a null offer is an empty
    // clipboard and leaves no types.
    static void on_selection(void* self, typename P::Device*, Offer* offer) {
        auto& client = *static_cast<Client*>(self);
        if (client.m_selection)
            drop_offer(client.m_selection);
        client.m_selection = offer;
        client.m_types = offer ? *types_of(offer) : std::vector<std::string>{};
        if (client.m_changed)
            client.m_changed();
    }

    // The primary selection (text merely selected) is no copy.
    static void on_primary_selection(void*, typename P::Device*, Offer* offer) {
        // Dropped at once, which also frees its type vector.
        if (offer)
            drop_offer(offer);
    }

    // The compositor ended the device; afterwards offer() fails and clear() does nothing.
    static void on_finished(void* self, typename P::Device* device) {
        auto& client = *static_cast<Client*>(self);
        P::destroy(device);
        client.m_device = nullptr;
    }

    // A reader wants our content as `type`: an unknown type closes the descriptor at once, so the
    // reader sees end-of-file; a known one is written in chunks without blocking.
    static void on_send(void* self, typename P::Source*, const char* type, int32_t fd) {
        auto& client = *static_cast<Client*>(self);
        const auto found = std::ranges::find(client.m_content, std::string_view(type),
                                             [](const auto& item) { return item.first; });
        if (found == client.m_content.end()) {
            ::close(fd);
            return;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        auto& transfer = client.start_transfer(fd, G_IO_OUT, write_deadline_ms);
        transfer.sent = found->second;
    }

    // The compositor replaced or refused our source.
    static void on_cancelled(void* self, typename P::Source*) {
        static_cast<Client*>(self)->drop_source();
    }

    // The Transfer is owned by m_transfers; each of its two sources gets its own heap pair of
    // client and transfer, freed by the destroy notify when that source is destroyed.
    Transfer& start_transfer(int fd, GIOCondition condition, unsigned deadline_ms) {
        auto& transfer = *m_transfers.emplace_back(new Transfer{fd, {}, {}, 0, 0, {}, {}, {}});
        auto* context = new std::pair<Client*, Transfer*>(this, &transfer);
        auto destroy = [](gpointer data) {
            delete static_cast<std::pair<Client*, Transfer*>*>(data);
        };
        transfer.watch.reset(
            g_unix_fd_source_new(fd, static_cast<GIOCondition>(condition | G_IO_HUP | G_IO_ERR)));
        g_source_set_callback(transfer.watch.get(), G_SOURCE_FUNC(&on_transfer_ready), context,
                              destroy);
        g_source_attach(transfer.watch.get(), nullptr);
        // deadline_ms is in milliseconds.
        transfer.deadline.reset(g_timeout_source_new(deadline_ms));
        g_source_set_callback(transfer.deadline.get(), G_SOURCE_FUNC(&on_transfer_late),
                              new std::pair<Client*, Transfer*>(this, &transfer), destroy);
        g_source_attach(transfer.deadline.get(), nullptr);
        return transfer;
    }

    // Ends a transfer, and answers its reader.
    void finish(Transfer* transfer, Result<std::string> result) {
        const auto found =
            std::ranges::find(m_transfers, transfer, &std::unique_ptr<Transfer>::get);
        auto received = std::move(transfer->received);
        m_transfers.erase(found);
        if (received)
            received(std::move(result));
    }

    // Reads and writes alike end here; a write has no callback, so nobody is told.
    static gboolean on_transfer_late(gpointer data) {
        // Client and transfer are copied out of the pair before finish() destroys the sources.
        auto [client, transfer] = *static_cast<std::pair<Client*, Transfer*>*>(data);
        client->finish(transfer, Failure{read_failed});
        return G_SOURCE_REMOVE;
    }

    static gboolean on_transfer_ready(int fd, GIOCondition, gpointer data) {
        auto [client, transfer] = *static_cast<std::pair<Client*, Transfer*>*>(data);
        // A write: for 150 KiB of content the calls send 64, 64 and then 22 KiB, and the third
        // ends the transfer. Empty content writes 0 bytes and ends at once.
        if (!transfer->received) {
            const auto& bytes = *transfer->sent;
            const ssize_t count =
                ::write(fd, bytes.data() + transfer->done_bytes,
                        std::min(chunk_bytes, bytes.size() - transfer->done_bytes));
            if (count > 0)
                transfer->done_bytes += static_cast<std::size_t>(count);
            // Only EAGAIN and EINTR retry; any other error, such as EPIPE from a reader that left,
            // with SIGPIPE ignored, ends the transfer.
            const bool again = count < 0 && (errno == EAGAIN || errno == EINTR);
            if (again || (count > 0 && transfer->done_bytes < bytes.size()))
                return G_SOURCE_CONTINUE;
            client->finish(transfer, std::string());
            return G_SOURCE_REMOVE;
        }
        std::array<char, chunk_bytes> chunk{};
        const ssize_t count = ::read(fd, chunk.data(), chunk.size());
        // A read goes on while the total stays within max_bytes: with a limit of 100000, a first
        // 65536-byte chunk continues and a second brings 131072 and fails.
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return G_SOURCE_CONTINUE;
        if (count > 0) {
            transfer->bytes.append(chunk.data(), static_cast<std::size_t>(count));
            if (transfer->bytes.size() <= transfer->max_bytes)
                return G_SOURCE_CONTINUE;
        }
        // End-of-file is success; an error or going over the limit is a failure. The result takes
        // the bytes before finish() destroys the Transfer.
        const bool complete = count == 0;
        client->finish(transfer, complete ? Result<std::string>(std::move(transfer->bytes))
                                          : Failure{read_failed});
        return G_SOURCE_REMOVE;
    }

    // Field order follows the protocol's events: data_offer, selection, finished,
    // primary_selection.
    static constexpr typename P::DeviceListener device_listener{
        &on_data_offer, &on_selection, &on_finished, &on_primary_selection};
    static constexpr typename P::SourceListener source_listener{&on_send, &on_cancelled};
    static constexpr typename P::OfferListener offer_listener{&on_type};

    Display m_display;
    wl_registry* m_registry;
    wl_seat* m_seat;
    typename P::Manager* m_manager;
    typename P::Device* m_device;
    GSourcePtr m_watch;
    std::function<void()> m_changed;
    // The current offer, owned here and freed through drop_offer.
    Offer* m_selection = nullptr;
    // A copy of the current offer's types, empty when the clipboard is empty.
    std::vector<std::string> m_types;
    typename P::Source* m_source = nullptr;
    // Pairs of type and bytes of our current source, searched by on_send.
    Content m_content;
    std::list<std::unique_ptr<Transfer>> m_transfers;
};

// The seat is bound at version 1; if start() fails, the client's destructor releases every proxy
// and the display.
template <typename P>
Result<std::unique_ptr<DataControl>> bind_client(Display display, wl_registry* registry,
                                                 const Globals& globals, const Global& manager) {
    auto* seat =
        static_cast<wl_seat*>(wl_registry_bind(registry, globals.seat.name, &wl_seat_interface, 1));
    auto* bound = static_cast<typename P::Manager*>(wl_registry_bind(
        registry, manager.name, P::interface(), std::min(manager.version, P::version)));
    auto client = std::make_unique<Client<P>>(std::move(display), registry, seat, bound);
    if (auto started = client->start(); !started)
        return started.failure();
    return std::unique_ptr<DataControl>(std::move(client));
}

} // namespace

// A null name lets the library pick the display from the environment; the round trip collects the
// registry's globals.
Result<std::unique_ptr<DataControl>> DataControl::connect() {
    Display display(wl_display_connect(nullptr), &wl_display_disconnect);
    if (!display)
        return Failure{unreachable};
    auto* registry = wl_display_get_registry(display.get());
    Globals globals;
    wl_registry_add_listener(registry, &registry_listener, &globals);
    if (wl_display_roundtrip(display.get()) < 0 || globals.seat.name == 0 ||
        (globals.ext.name == 0 && globals.wlr.name == 0)) {
        // Only the registry needs freeing here; the display is disconnected by its unique_ptr.
        wl_registry_destroy(registry);
        return Failure{"the Wayland compositor offers no data-control protocol"};
    }
    // A reader that closes its end early must not end Scrivlet with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    // The ext protocol is chosen whenever both are offered.
    if (globals.ext.name != 0)
        return bind_client<ExtProtocol>(std::move(display), registry, globals, globals.ext);
    return bind_client<WlrProtocol>(std::move(display), registry, globals, globals.wlr);
}

} // namespace scrivlet::platform
