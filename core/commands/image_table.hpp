#pragma once

#include "common/rgba_image.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace scrivlet {

// Pixels are shared, never changed: the same clipboard image can stand behind many handles.
using SharedImage = std::shared_ptr<const RgbaImage>;

// The images the page holds, each named by a small integer handle until it is released.
// The clipboard services fill it; the image commands read from it.
class ImageTable {
  public:
    std::uint32_t add(SharedImage image) {
        const std::uint32_t handle = m_next++;
        m_images.emplace(handle, std::move(image));
        return handle;
    }
    std::uint32_t add(RgbaImage image) {
        return add(std::make_shared<const RgbaImage>(std::move(image)));
    }

    // Places an image at a chosen handle, replacing what was there.
    void put(std::uint32_t handle, RgbaImage image) {
        m_images.insert_or_assign(handle, std::make_shared<const RgbaImage>(std::move(image)));
        m_next = std::max(m_next, handle + 1);
    }

    const RgbaImage* find(std::uint32_t handle) const {
        const auto found = m_images.find(handle);
        return found == m_images.end() ? nullptr : found->second.get();
    }

    bool release(std::uint32_t handle) { return m_images.erase(handle) > 0; }

  private:
    std::map<std::uint32_t, SharedImage> m_images;
    std::uint32_t m_next = 1;
};

} // namespace scrivlet
