/*
 * Reads and writes the GTK clipboard for the page, and guards every read with a password hint
 * check and a deadline. A read first asks for TARGETS and, when the hint target is offered, for
 * the hint. Only then does it fetch the text or an image, and whichever comes first of the GTK
 * replies and the 1.5-second timer settles it. ClipboardService keeps a settled result until the
 * owner changes, lets callers who ask during a read join it, and counts owner changes so that a
 * stale answer is not kept. Writes are refused on an unfocused Wayland session, and each clipboard
 * write drops the previous secret only after its own content is set.
 */
#include "shell/clipboard_service.hpp"

#include "common/glib_handle.hpp"
#include "shell/pixbuf_image.hpp"
#include "store/limits.hpp"

#include <algorithm>
#include <gdk/gdkwayland.h>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace scrivlet {
namespace {

// A read whose owner never answers fails after 1500 ms, so the page's promise does not wait
// forever.
constexpr guint read_deadline_ms = 1500;
constexpr const char* password_hint_target = "x-kde-passwordManagerHint";
constexpr const char* read_failed = "Unable to read the clipboard";
constexpr const char* no_image = "The clipboard holds no image";

// One read in flight: the GTK callbacks and the deadline race, the first one settles it.
template <typename Value> struct PendingRead {
    // Called at most once, through settle.
    std::function<void(Result<Value>)> done;
    GtkClipboard* clipboard;
    // Kept so that the image step can choose among them after the hint check.
    std::vector<GdkAtom> targets;
    // Stops a late GTK reply from answering a read that the deadline already failed, and the other
    // way round.
    bool settled = false;
    guint deadline = 0;

    // Removing the deadline here stops the timer firing after a GTK reply. The timer zeroes
    // deadline itself before calling settle, so the source it is returning from is not removed a
    // second time.
    void settle(Result<Value> result) {
        if (settled)
            return;
        settled = true;
        if (deadline != 0)
            g_source_remove(deadline);
        deadline = 0;
        done(std::move(result));
    }
};

// GTK callbacks take a raw pointer; each holds its own share of the read.
template <typename Read> using Share = std::shared_ptr<Read>;
// Each GTK request and the timer get their own heap copy of the shared pointer, so the read lives
// until the last of them finishes. take frees that copy and hands back an ordinary share.
template <typename Read> gpointer share(const Share<Read>& read) {
    return new Share<Read>(read);
}
template <typename Read> Share<Read> take(gpointer data) {
    const std::unique_ptr<Share<Read>> owned(static_cast<Share<Read>*>(data));
    return *owned;
}

// The timer's data is its own share, deleted by the destroy notify once the source goes, whether
// it fired or settle removed it.
template <typename Read> void start_deadline(const Share<Read>& read) {
    read->deadline = g_timeout_add_full(
        G_PRIORITY_DEFAULT, read_deadline_ms,
        [](gpointer data) -> gboolean {
            auto& pending = **static_cast<Share<Read>*>(data);
            pending.deadline = 0;
            pending.settle(Failure{read_failed});
            return G_SOURCE_REMOVE;
        },
        share(read), [](gpointer data) { delete static_cast<Share<Read>*>(data); });
}

// A linear search through the atoms; a count of zero answers false.
bool has_target(GdkAtom* atoms, gint count, GdkAtom wanted) {
    for (gint i = 0; i < count; ++i)
        if (atoms[i] == wanted)
            return true;
    return false;
}

// The final fetch of a read: read_text_now or read_image_now.
template <typename Value> using Step = void (*)(const Share<PendingRead<Value>>&);

// What a read does once the targets (and any hint) are known.
template <typename Value> struct Continuation {
    Share<PendingRead<Value>> read;
    // What the read settles with when the hint says secret: an empty text for text reads, the
    // no-image failure for image reads.
    Result<Value> if_secret;
    Step<Value> next;
};

// A password manager's hint, when present, must be readable and say anything but "secret".
template <typename Value>
void after_hint_check(const Share<PendingRead<Value>>& read, Result<Value> if_secret,
                      Step<Value> next) {
    // Without a hint target the read goes straight on to its fetch.
    const GdkAtom hint = gdk_atom_intern_static_string(password_hint_target);
    if (!has_target(read->targets.data(), static_cast<gint>(read->targets.size()), hint))
        return next(read);
    gtk_clipboard_request_contents(
        read->clipboard, hint,
        [](GtkClipboard*, GtkSelectionData* data, gpointer raw) {
            const std::unique_ptr<Continuation<Value>> step(static_cast<Continuation<Value>*>(raw));
            // When the deadline has already settled the read, the reply is dropped; the unique_ptr
            // still frees the continuation.
            if (step->read->settled)
                return;
            const gint length = data ? gtk_selection_data_get_length(data) : -1;
            const auto* bytes =
                data ? reinterpret_cast<const char*>(gtk_selection_data_get_data(data)) : nullptr;
            // A hint that cannot be read, with a negative length or no data, counts as secret just
            // like the literal "secret"; any other value lets the read go on.
            const bool secret =
                length < 0 || !bytes ||
                std::string_view(bytes, static_cast<std::size_t>(length)) == "secret";
            if (secret)
                return step->read->settle(step->if_secret);
            step->next(step->read);
        },
        new Continuation<Value>{read, std::move(if_secret), next});
}

template <typename Value>
void read_targets(GtkClipboard* clipboard, std::function<void(Result<Value>)> done,
                  Result<Value> if_secret, Step<Value> next) {
    // The deadline starts before any request, so even a TARGETS request that never returns ends in
    // a failure.
    auto read = std::make_shared<PendingRead<Value>>();
    read->done = std::move(done);
    read->clipboard = clipboard;
    start_deadline(read);
    // Asked for as contents: GTK's own targets request keeps a cache that a reply from
    // the previous owner can fill after the owner changed, hiding the new content.
    gtk_clipboard_request_contents(
        clipboard, gdk_atom_intern_static_string("TARGETS"),
        [](GtkClipboard*, GtkSelectionData* data, gpointer raw) {
            const std::unique_ptr<Continuation<Value>> step(static_cast<Continuation<Value>*>(raw));
            if (step->read->settled)
                return;
            GdkAtom* atoms = nullptr;
            gint count = 0;
            // A failed TARGETS reply leaves the list empty, which skips the hint check and, for
            // images, finds no image target.
            if (data && gtk_selection_data_get_targets(data, &atoms, &count))
                step->read->targets.assign(atoms, atoms + count);
            g_free(atoms);
            after_hint_check(step->read, std::move(step->if_secret), step->next);
        },
        new Continuation<Value>{read, std::move(if_secret), next});
}

// A null text from GTK becomes an empty string, which is how the interface reports no text.
void read_text_now(const Share<PendingRead<SharedText>>& read) {
    gtk_clipboard_request_text(
        read->clipboard,
        [](GtkClipboard*, const gchar* text, gpointer data) {
            const auto pending = take<PendingRead<SharedText>>(data);
            pending->settle(std::make_shared<const std::string>(text ? text : ""));
        },
        share(read));
}

// image/png is preferred; otherwise the first target, in the owner's order, whose name starts with
// image/ is taken.
GdkAtom image_target(const std::vector<GdkAtom>& targets) {
    const GdkAtom png = gdk_atom_intern_static_string("image/png");
    if (std::ranges::find(targets, png) != targets.end())
        return png;
    for (GdkAtom target : targets) {
        GCharPtr name(gdk_atom_name(target));
        if (std::string_view(name.get()).starts_with("image/"))
            return target;
    }
    return GDK_NONE;
}

void read_image_now(const Share<PendingRead<SharedImage>>& read) {
    const GdkAtom target = image_target(read->targets);
    // No image target settles the read at once instead of waiting for the deadline.
    if (target == GDK_NONE)
        return read->settle(Failure{no_image});
    gtk_clipboard_request_contents(
        read->clipboard, target,
        [](GtkClipboard*, GtkSelectionData* data, gpointer raw) {
            const auto pending = take<PendingRead<SharedImage>>(raw);
            const gint length = data ? gtk_selection_data_get_length(data) : -1;
            // A failed request gives a negative length and an empty one gives zero; both read as
            // no image.
            if (length <= 0)
                return pending->settle(Failure{no_image});
            GCharPtr type(gdk_atom_name(gtk_selection_data_get_target(data)));
            // The target's name tells decode_image the format, and max_image_bytes bounds it; its
            // failure is passed on as it is.
            auto image = decode_image(
                type.get(), {gtk_selection_data_get_data(data), static_cast<std::size_t>(length)},
                max_image_bytes);
            if (!image)
                return pending->settle(image.failure());
            pending->settle(std::make_shared<const RgbaImage>(std::move(image.value())));
        },
        share(read));
}

// The info numbers GTK hands back to provide_secret to say which target is being asked for.
enum SecretTarget : guint { secret_text, secret_hint };

// The owner object carries the secret as data under the hint target's name. Text targets receive
// the secret, and the hint target receives "secret" as 8-bit data.
void provide_secret(GtkClipboard*, GtkSelectionData* data, guint target, gpointer owner) {
    const auto* text =
        static_cast<const std::string*>(g_object_get_data(G_OBJECT(owner), password_hint_target));
    if (target == secret_text)
        return static_cast<void>(
            gtk_selection_data_set_text(data, text->data(), static_cast<gint>(text->size())));
    constexpr std::string_view hint = "secret";
    gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8,
                           reinterpret_cast<const guchar*>(hint.data()),
                           static_cast<gint>(hint.size()));
}

// The string belongs to the clipboard data; drop_plain deletes it once GTK no longer needs it.
void provide_plain(GtkClipboard*, GtkSelectionData* data, guint, gpointer text) {
    const auto& plain = *static_cast<const std::string*>(text);
    gtk_selection_data_set_text(data, plain.data(), static_cast<gint>(plain.size()));
}

void drop_plain(GtkClipboard*, gpointer text) {
    delete static_cast<std::string*>(text);
}

// Called once the clipboard has another owner: the secret is not kept in memory longer.
void drop_secret(GtkClipboard*, gpointer owner) {
    // Setting the data to null runs the destroy notify given in write_secret_text, which deletes
    // the stored string.
    g_object_set_data(G_OBJECT(owner), password_hint_target, nullptr);
}

void start_text_read(GtkClipboard* clipboard, std::function<void(Result<SharedText>)> done) {
    read_targets<SharedText>(clipboard, std::move(done), std::make_shared<const std::string>(),
                             &read_text_now);
}

void start_image_read(GtkClipboard* clipboard, std::function<void(Result<SharedImage>)> done) {
    read_targets<SharedImage>(clipboard, std::move(done), Failure{no_image}, &read_image_now);
}

// Whether a window of this process has the keyboard focus.
bool has_focused_window() {
    // Any active top-level window counts, and the loop stops at the first one.
    GList* windows = gtk_window_list_toplevels();
    bool focused = false;
    for (GList* item = windows; item && !focused; item = item->next)
        focused = gtk_window_is_active(GTK_WINDOW(item->data));
    g_list_free(windows);
    return focused;
}

} // namespace

// m_owner_changes_seen is false on Wayland and on displays without selection notification. read
// then neither keeps results nor lets callers join a read in flight.
ClipboardService::ClipboardService(std::unique_ptr<platform::ClipboardSource> source)
    : m_clipboard(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD)), m_source(std::move(source)),
      // What the clipboard held before Scrivlet started came from its owner at the time.
      m_owner_application(m_source ? m_source->owner_application() : std::nullopt),
      m_wayland(GDK_IS_WAYLAND_DISPLAY(gtk_clipboard_get_display(m_clipboard))),
      // On Wayland, GTK hears of new owners only while a window of its own is focused.
      m_owner_changes_seen(!m_wayland && gdk_display_supports_selection_notification(
                                             gtk_clipboard_get_display(m_clipboard))),
      m_owner_change(m_clipboard, "owner-change", &on_owner_change, this) {}

ClipboardService::~ClipboardService() {
    // A pending auto-clear timer holds this pointer, so it is removed before the service goes.
    if (m_secret_clear != 0)
        g_source_remove(m_secret_clear);
}

void ClipboardService::on_owner_change(GtkClipboard*, GdkEvent*, gpointer self) {
    static_cast<ClipboardService*>(self)->owner_changed();
}

void ClipboardService::on_change(ChangeCallback changed) {
    m_changed = std::move(changed);
}

// Raising m_owner_count stops any read in flight from keeping its result. Clearing m_text and
// m_image drops kept results and the waiting pointers, while those callers still get their answer
// through the list their read captured.
void ClipboardService::forget_reads() {
    ++m_owner_count;
    m_text = {};
    m_image = {};
}

void ClipboardService::owner_changed() {
    // Asked again at each change, so m_last_read_source names the owner at the time an answer is
    // given.
    m_owner_application = m_source ? m_source->owner_application() : std::nullopt;
    forget_reads();
    if (m_changed)
        m_changed();
}

template <typename Value>
void ClipboardService::read(Reads<Value>& reads, std::function<void(Result<Value>)> done,
                            void (*start)(GtkClipboard*, std::function<void(Result<Value>)>)) {
    // A kept result is answered at once, and the owner recorded for it is still the current one.
    if (reads.kept) {
        m_last_read_source = m_owner_application;
        return done(*reads.kept);
    }
    // A read in flight is joined instead of starting another request to the owner.
    if (reads.waiting)
        return reads.waiting->push_back(std::move(done));
    auto waiting = std::make_shared<Callers<Value>>();
    waiting->push_back(std::move(done));
    // Without owner-change notifications a read in flight may predate the caller's content.
    if (m_owner_changes_seen)
        reads.waiting = waiting;
    const unsigned owner_count = m_owner_count;
    // Example: a read starts at owner count 4 and another copy raises the count to 5 before the
    // answer arrives. The answer still reaches its callers, but it is not kept and does not touch
    // the newer read's waiting list.
    start(m_clipboard, [this, &reads, owner_count, waiting](Result<Value> result) {
        if (owner_count == m_owner_count) {
            reads.waiting.reset();
            // An owner too slow to answer may answer the next time.
            const bool answered = result || result.error() != read_failed;
            if (answered && m_owner_changes_seen)
                reads.kept = result;
        }
        // An owner announces itself before its answer arrives, even when the read was asked
        // while the one before still owned the clipboard.
        for (const auto& caller : std::exchange(*waiting, {})) {
            // std::exchange empties the shared list before the calls are made, so the same callers
            // cannot be answered twice.
            m_last_read_source = m_owner_application;
            caller(result);
        }
    });
}

void ClipboardService::read_text(TextCallback done) {
    read(m_text, std::move(done), &start_text_read);
}

void ClipboardService::read_image(ImageCallback done) {
    read(m_image, std::move(done), &start_image_read);
}

// Called only after new content is set. Dropping the last reference to the secret's owner object
// while it still owned the clipboard would make GTK clear it.
void ClipboardService::forget_secret() {
    if (m_secret_clear != 0)
        g_source_remove(m_secret_clear);
    m_secret_clear = 0;
    m_secret_owner.reset();
}

// Fails only on Wayland with no active window of this process; on X11 every write is attempted.
Result<void> ClipboardService::check_writable() const {
    // Wayland compositors take a new clipboard content only from the focused client (mutter)
    // or with the serial of an input it got (wlroots), and say nothing when they refuse it.
    if (m_wayland && !has_focused_window())
        return Failure{"Unable to write to the clipboard: this Wayland session takes clipboard "
                       "writes only while Scrivlet's window is focused"};
    return {};
}

Result<void> ClipboardService::write_text(const std::string& text) {
    if (auto writable = check_writable(); !writable)
        return writable;
    // Our own change may be announced after the next read.
    forget_reads();
    gtk_clipboard_set_text(m_clipboard, text.data(), static_cast<gint>(text.size()));
    forget_secret();
    return {};
}

Result<void> ClipboardService::write_plain_text(const std::string& text) {
    if (auto writable = check_writable(); !writable)
        return writable;
    forget_reads();
    // GTK reads bare text/plain as ASCII, so the UTF-8 form comes first.
    static const GtkTargetEntry targets[] = {
        {const_cast<gchar*>("text/plain;charset=utf-8"), 0, 0},
        {const_cast<gchar*>("text/plain"), 0, 0},
    };
    // GTK holds the heap copy of the text as user data until drop_plain deletes it.
    gtk_clipboard_set_with_data(m_clipboard, targets, G_N_ELEMENTS(targets), &provide_plain,
                                &drop_plain, new std::string(text));
    forget_secret();
    return {};
}

Result<void> ClipboardService::write_primary_text(const std::string& text) {
    if (auto writable = check_writable(); !writable)
        return writable;
    // Only the clipboard selection is read and kept, so writing the primary selection leaves the
    // kept reads and any secret alone.
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_PRIMARY), text.data(),
                           static_cast<gint>(text.size()));
    return {};
}

Result<void> ClipboardService::write_secret_text(const std::string& text,
                                                 unsigned clear_after_seconds) {
    if (auto writable = check_writable(); !writable)
        return writable;
    forget_reads();
    // A new plain GObject per secret write becomes the clipboard owner. The auto-clear later
    // compares gtk_clipboard_get_owner with it to tell whether the secret is still there.
    GObjectPtr<GObject> owner(G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr)));
    g_object_set_data_full(owner.get(), password_hint_target, new std::string(text),
                           [](gpointer kept) { delete static_cast<std::string*>(kept); });
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    // Text targets carry the info secret_text and the hint target secret_hint, which
    // provide_secret switches on.
    gtk_target_list_add_text_targets(list, secret_text);
    gtk_target_list_add(list, gdk_atom_intern_static_string(password_hint_target), 0, secret_hint);
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    gtk_target_list_unref(list);
    gtk_clipboard_set_with_owner(m_clipboard, targets, static_cast<guint>(count), &provide_secret,
                                 &drop_secret, owner.get());
    gtk_target_table_free(targets, count);
    // The previous owner goes only now: dropped while it owned the clipboard, GTK would clear it.
    forget_secret();
    m_secret_owner = std::move(owner);
    if (clear_after_seconds == 0)
        return {};
    // this is passed raw, and forget_secret and the destructor remove the timer, so it never runs
    // after the service is gone. Example: with 30 seconds, a secret left alone is cleared at 30 s,
    // but if other text was copied at 10 s the owner differs and the clipboard stays.
    m_secret_clear = g_timeout_add_seconds(
        clear_after_seconds,
        [](gpointer self) -> gboolean {
            auto& service = *static_cast<ClipboardService*>(self);
            service.m_secret_clear = 0;
            // Whatever was copied since, here or in another program, stays.
            if (gtk_clipboard_get_owner(service.m_clipboard) == service.m_secret_owner.get())
                gtk_clipboard_clear(service.m_clipboard);
            service.m_secret_owner.reset();
            return G_SOURCE_REMOVE;
        },
        this);
    return {};
}

Result<void> ClipboardService::write_image(const RgbaImage& image) {
    // The image is converted before the writability check, so a bad image fails with its own
    // message even on an unfocused Wayland session.
    const auto pixbuf = pixbuf_from_rgba(image);
    if (!pixbuf)
        return Failure{"Unable to write the image to the clipboard"};
    if (auto writable = check_writable(); !writable)
        return writable;
    forget_reads();
    gtk_clipboard_set_image(m_clipboard, pixbuf.get());
    forget_secret();
    return {};
}

} // namespace scrivlet
