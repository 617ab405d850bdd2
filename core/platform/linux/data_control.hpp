#pragma once

#include "common/result.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scrivlet::platform {

// The seat's clipboard through a Wayland data-control protocol, which lets a clipboard
// manager see, read and set the selection without focus or an input serial. Both versions
// (ext_data_control_v1 and zwlr_data_control_v1) are behind this one interface. It keeps a
// connection of its own, dispatched from the GLib main loop.
class DataControl {
  public:
    using Bytes = std::shared_ptr<const std::string>;
    // One type of the content offered, and its bytes.
    using Content = std::vector<std::pair<std::string, Bytes>>;
    using Received = std::function<void(Result<std::string>)>;

    // Fails when the compositor cannot be reached or offers neither protocol.
    static Result<std::unique_ptr<DataControl>> connect();
    virtual ~DataControl() = default;

    // The global bound, for the log.
    virtual std::string_view protocol() const = 0;
    // Called for each new selection, this client's own included, once its types are known.
    virtual void on_selection(std::function<void()> changed) = 0;
    // The types the selection offers; empty while the clipboard is empty.
    virtual const std::vector<std::string>& offered_types() const = 0;
    // Reads the selection as `type`; fails past `max_bytes` or after `deadline_ms`.
    virtual void receive(std::string_view type, std::size_t max_bytes, unsigned deadline_ms,
                         Received done) = 0;
    // Makes `content` the selection; fails when the compositor refuses it.
    virtual Result<void> offer(Content content) = 0;
    // Whether the content this client offered last is still the selection.
    virtual bool holds_selection() const = 0;
    // Empties the selection.
    virtual void clear() = 0;
};

} // namespace scrivlet::platform
