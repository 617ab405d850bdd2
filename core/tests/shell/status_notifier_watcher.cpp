// Stands in for a desktop's tray host: owns org.kde.StatusNotifierWatcher on the session
// bus and appends "BUS-NAME OBJECT-PATH" to RECORD for every item that registers. RECORD
// is created once the name is owned. Usage: status_notifier_watcher RECORD
#include <cstdio>
#include <cstdlib>
#include <gio/gio.h>
#include <string>

namespace {

// Serves one object, /StatusNotifierWatcher, built from the XML below, under the watcher name on
// the session bus. main parses the XML and asks for the name, then runs a main loop that never
// returns. Once the bus connection exists, the object is registered. Once the name is owned,
// RECORD is created empty, so its existence tells a waiting test that the watcher is ready. Losing
// the name ends the process with status 1. Each item registration appends one line to RECORD, and
// all calls get an empty reply.
constexpr const char* introspection = R"xml(
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
  </interface>
</node>)xml";

// Set once by main before the loop starts, and read by every callback after that.
std::string record_path;

void append_record(const std::string& line) {
    // The file is opened in append mode and closed on each call, so each line is on disk before
    // the reply goes out. A line is dropped when the file cannot be opened.
    if (FILE* file = std::fopen(record_path.c_str(), "a")) {
        std::fputs((line + "\n").c_str(), file);
        std::fclose(file);
    }
}

void on_method(GDBusConnection*, const char* sender, const char*, const char*, const char* method,
               GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
    if (g_strcmp0(method, "RegisterStatusNotifierItem") == 0) {
        const char* service = nullptr;
        // "&s" borrows the string from parameters rather than copying it, so service is valid only
        // while parameters lives.
        g_variant_get(parameters, "(&s)", &service);
        // An item names either its object path on the caller's connection or a bus name.
        append_record(service[0] == '/' ? std::string(sender) + " " + service
                                        : std::string(service) + " /StatusNotifierItem");
    }
    // Both registration methods, and any other method, get a reply with no out arguments.
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

GVariant* on_get_property(GDBusConnection*, const char*, const char*, const char*,
                          const char* property, GError**, gpointer) {
    if (g_strcmp0(property, "IsStatusNotifierHostRegistered") == 0)
        return g_variant_new_boolean(TRUE);
    if (g_strcmp0(property, "ProtocolVersion") == 0)
        return g_variant_new_int32(0);
    // RegisteredStatusNotifierItems, and any other property, reads as an empty string array. It
    // never lists the recorded items.
    return g_variant_new_strv(nullptr, 0);
}

void on_bus_acquired(GDBusConnection* connection, const char*, gpointer node) {
    // Static, so the table outlives this call for as long as the object stays registered.
    static const GDBusInterfaceVTable vtable{&on_method, &on_get_property, nullptr, {}};
    g_dbus_connection_register_object(connection, "/StatusNotifierWatcher",
                                      static_cast<GDBusNodeInfo*>(node)->interfaces[0], &vtable,
                                      nullptr, nullptr, nullptr);
}

void on_name_acquired(GDBusConnection*, const char*, gpointer) {
    // Creates RECORD, or empties it, only after the name is held. Watcher in tray_test waits for
    // exactly this.
    g_file_set_contents(record_path.c_str(), "", 0, nullptr);
}

void on_name_lost(GDBusConnection*, const char*, gpointer) {
    std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
    // A wrong argument count exits with status 2 before touching the bus.
    if (argc != 2)
        return 2;
    record_path = argv[1];
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
    g_bus_own_name(G_BUS_TYPE_SESSION, "org.kde.StatusNotifierWatcher", G_BUS_NAME_OWNER_FLAGS_NONE,
                   &on_bus_acquired, &on_name_acquired, &on_name_lost, node, nullptr);
    g_main_loop_run(g_main_loop_new(nullptr, FALSE));
    return 0;
}
