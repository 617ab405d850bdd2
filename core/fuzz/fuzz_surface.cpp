#include "fuzz_surface.hpp"

#include "commands/command_table.hpp"
#include "platform/linux/spawn_launcher.hpp"
#include "platform/linux/xdg_paths.hpp"
#include "support/memory_secret_store.hpp"
#include "support/stub_desktop.hpp"

#include <cstdlib>
#include <filesystem>

namespace scrivlet::fuzz {
namespace {

namespace fs = std::filesystem;

class Surface {
  public:
    Surface() {
        // Set before the first command reads them: GLib caches the Downloads folder.
        setenv("HOME", (m_desktop.root() / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_desktop.root() / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_desktop.root() / "config").c_str(), 1);
        setenv("PATH", m_desktop.bin().c_str(), 1);
        // Handle 1 holds a 2x2 image, as after a clipboard read; other handles hold none.
        m_images.put(1, RgbaImage{2, 2, std::vector<std::uint8_t>(16, 0x7f)});
    }

    void run(std::string_view name, const nlohmann::json& args) {
        test::MemorySecretStore secrets;
        const CommandContext context{
            .paths = m_paths, .images = m_images, .launcher = m_launcher, .secrets = secrets};
        // With no program on PATH, nothing is started and every command answers at once.
        dispatch(context, name, args, [](const Result<std::string>&) {});
        fs::remove_all(m_desktop.data_dir());
        for (const auto& entry : fs::directory_iterator(m_desktop.downloads()))
            fs::remove_all(entry.path());
    }

  private:
    test::StubDesktop m_desktop;
    ImageTable m_images;
    platform::XdgPaths m_paths;
    platform::SpawnLauncher m_launcher;
};

} // namespace

void run_call(std::string_view name, const nlohmann::json& args) {
    static Surface surface;
    surface.run(name, args);
}

} // namespace scrivlet::fuzz
