#pragma once

#include "platform/paste_keystroke.hpp"

#include <memory>

struct _XDisplay;

namespace scrivlet::platform {

// Keystrokes through the X server's XTest extension, on a connection of its own to the
// display that DISPLAY names. Without that display or the extension nothing is sent.
class XTestKeystroke final : public PasteKeystroke {
  public:
    XTestKeystroke();
    ~XTestKeystroke() override;
    XTestKeystroke(const XTestKeystroke&) = delete;
    XTestKeystroke& operator=(const XTestKeystroke&) = delete;

    bool available() const override { return m_display != nullptr; }
    bool has_focus(unsigned long window) const override;
    PasteKeys keys_for(unsigned long window) const override;
    bool send(PasteKeys keys) override;

  private:
    void release_held_modifiers();

    _XDisplay* m_display = nullptr;
};

} // namespace scrivlet::platform
