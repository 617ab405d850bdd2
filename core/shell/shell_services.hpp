#pragma once

#include "shell/bridge.hpp"
#include "shell/clipboard_service.hpp"
#include "shell/image_table.hpp"
#include "shell/window_control.hpp"

#include <nlohmann/json.hpp>
#include <string_view>

namespace scrivlet {

// The shell's own services the page may call besides the commands, and no others:
// clipboard.readText/writeText/readImage/writeImage, image.fromFile/release, window.isVisible.
class ShellServices {
  public:
    ShellServices(ClipboardService& clipboard, ImageTable& images, const WindowControl& window)
        : m_clipboard(clipboard), m_images(images), m_window(window) {}

    static bool offers(std::string_view name);
    void call(std::string_view name, const nlohmann::json& args, const BridgeReply& reply);

  private:
    ClipboardService& m_clipboard;
    ImageTable& m_images;
    const WindowControl& m_window;
};

} // namespace scrivlet
