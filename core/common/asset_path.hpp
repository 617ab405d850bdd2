#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace scrivlet {

// The file an asset URL names, when the page may have it: `url_path` is the URL's path
// still percent-encoded ("/%2Fhome%2F…%2Fimages%2Fx.png"). Only PNG files whose real path
// lies inside the images folder qualify; anything else (bad escapes, "..", symbolic links
// leading out, other folders or kinds of file) is refused.
std::optional<std::filesystem::path> resolve_asset_path(std::string_view url_path,
                                                        const std::filesystem::path& images_dir);

} // namespace scrivlet
