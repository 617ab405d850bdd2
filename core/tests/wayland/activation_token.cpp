// Prints an xdg_activation_v1 token, as a launcher hands one to the program it starts in
// XDG_ACTIVATION_TOKEN. A token asked for without a seat's input serial is one the
// compositor grants any client.
#include "xdg-activation-v1-client.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <wayland-client.h>

namespace {

// Shared with the callbacks through the listener data pointer.
struct State {
    xdg_activation_v1* activation = nullptr;
    std::string token;
    bool done = false;
};

// Binds only the activation global, at version 1, and ignores all others.
void on_global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        static_cast<State*>(data)->activation = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

// Removals are ignored; libwayland still needs a function in this slot.
void on_global_remove(void*, wl_registry*, uint32_t) {}

// The token is copied into the state before the callback returns.
void on_done(void* data, xdg_activation_token_v1*, const char* token) {
    auto& state = *static_cast<State*>(data);
    state.token = token;
    state.done = true;
}

} // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return 1;
    State state;
    const wl_registry_listener registry_listener{&on_global, &on_global_remove};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &state);
    // One roundtrip ensures every global has been announced before checking for the activation
    // manager.
    wl_display_roundtrip(display);
    if (!state.activation)
        return 1;
    const xdg_activation_token_v1_listener token_listener{&on_done};
    xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(state.activation);
    xdg_activation_token_v1_add_listener(token, &token_listener, &state);
    // The request is committed with no serial or surface set.
    xdg_activation_token_v1_commit(token);
    // Dispatches until the token arrives or the connection fails with -1.
    while (!state.done && wl_display_dispatch(display) != -1) {
    }
    std::fputs(state.token.c_str(), stdout);
    wl_display_disconnect(display);
    // The token is printed without a newline. The exit status is 1 when the connection ended
    // before a token came.
    return state.done ? 0 : 1;
}
