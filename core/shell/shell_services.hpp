#pragma once

#include "commands/command_context.hpp"
#include "commands/image_table.hpp"
#include "shell/bridge.hpp"
#include "shell/clipboard.hpp"
#include "shell/main_window.hpp"
#include "shell/paste_into_previous.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace scrivlet {

// The shell's own services the page may call besides the commands, and no others: the
// table in shell_services.cpp names each with its handler.
class ShellServices {
  public:
    // `context` names the shortcuts the shell holds, if any.
    ShellServices(Clipboard& clipboard, ImageTable& images, const MainWindow& window,
                  PasteIntoPrevious& paste, const CommandContext& context)
        : m_clipboard(clipboard), m_images(images), m_window(window), m_paste(paste),
          m_context(context) {}
    ShellServices(const ShellServices&) = delete;
    ShellServices& operator=(const ShellServices&) = delete;

    static bool offers(std::string_view name);
    // Answers a call of a service it offers; any other name is left unanswered.
    void call(std::string_view name, const nlohmann::json& args, const BridgeReply& reply);

  private:
    struct Call;
    struct Service;
    static const Service* find(std::string_view name);

    void read_text(const Call& call);
    void write_text(const Call& call);
    void read_image(const Call& call);
    void last_read_source(const Call& call);
    void write_image(const Call& call);
    void image_from_file(const Call& call);
    void release_image(const Call& call);
    void announces_changes(const Call& call);
    void capabilities(const Call& call);
    void window_is_visible(const Call& call);
    void paste_into_previous(const Call& call);

    const std::string& encoded(const SharedText& text);

    Clipboard& m_clipboard;
    ImageTable& m_images;
    const MainWindow& m_window;
    PasteIntoPrevious& m_paste;
    const CommandContext& m_context;
    // The last text read and its JSON: an unchanged clipboard is read at every poll, and a
    // long text is costly to encode again. Not kept alive from here.
    std::weak_ptr<const std::string> m_encoded_text;
    std::string m_encoded;
};

} // namespace scrivlet
