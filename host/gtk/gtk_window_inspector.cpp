/*
 * Reads the state of a shell's windows and of the display's monitors through GTK and GDK, reports
 * it in device pixels, and offers two window actions. Each method that takes a label looks it up
 * through the shell first and throws std::runtime_error when no window has that label. Logical
 * sizes and points are multiplied by a scale factor and rounded by physical. Screen positions come
 * from x11_surface_origin, so they keep their defaults on other windowing systems. UI thread only,
 * since every call reads live GTK widgets.
 */
#include "gtk/gtk_window_inspector.h"

#include <cmath>
#include <stdexcept>

#include "gtk/gobject_ptr.h"
#include "gtk/x11_position.h"

namespace quorvia::host {
namespace {

// Rounds to the nearest pixel, with halves going away from zero: 100.5 logical at scale 2 gives
// 201, and 0.75 at scale 1 gives 1.
int physical(double logical, double scale) {
  return static_cast<int>(std::lround(logical * scale));
}

// Prefers the surface's scale. Before the window is realised there is no surface, so the widget's
// own factor stands in.
double scale_of(GtkWindow* window) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  // GTK 4.8 scales by whole numbers only.
  return surface ? gdk_surface_get_scale_factor(surface)
                 : gtk_widget_get_scale_factor(GTK_WIDGET(window));
}

// A widget's size once laid out; before that, the size the window asked for.
PixelSize size_of(GtkWidget* widget, GtkWindow* window, double scale) {
  int width = gtk_widget_get_width(widget);
  int height = gtk_widget_get_height(widget);
  // A zero in either dimension replaces both, so an allocated width is never mixed with a default
  // height. A default of 1600 by 900 at scale 2 gives 3200 by 1800.
  if (width == 0 || height == 0) gtk_window_get_default_size(window, &width, &height);
  return {physical(width, scale), physical(height, scale)};
}

// Uses the monitor's own scale, which need not match the window's, to turn its logical geometry
// into device pixels.
MonitorInfo describe(GdkMonitor* monitor) {
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  const double scale = gdk_monitor_get_scale_factor(monitor);
  const char* connector = gdk_monitor_get_connector(monitor);
  const char* model = gdk_monitor_get_model(monitor);
  MonitorInfo info;
  // The connector name is preferred, then the model. A monitor that reports neither gets an empty
  // name.
  info.name = connector ? connector : model ? model : "";
  info.position = {physical(area.x, scale), physical(area.y, scale)};
  info.size = {physical(area.width, scale), physical(area.height, scale)};
  // GTK 4 keeps no work area apart from the monitor's whole area.
  info.work_position = info.position;
  info.work_size = info.size;
  info.scale_factor = scale;
  return info;
}

// Fills in the window's positions where the windowing system tells them (X11); they stay 0, 0
// elsewhere. The outer position is where the window's own drawing starts (inside any shadow of
// client-side decorations), the inner one where its content starts (below a title bar it draws).
void place(GtkWindow* window, GtkWidget* content, double scale, WindowState& state) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  const std::optional<PixelPoint> origin = x11_surface_origin(surface);
  // Returns before touching state, so off X11, or when the server cannot translate the window,
  // both positions keep their defaults.
  if (!origin) return;
  double shadow_x = 0;
  double shadow_y = 0;
  // The surface transform is the offset from the surface's corner to the window's drawing. It is
  // logical, so it is scaled before it is added to the device-pixel origin: a 12-pixel shadow at
  // scale 2 moves the outer position by 24.
  gtk_native_get_surface_transform(GTK_NATIVE(window), &shadow_x, &shadow_y);
  state.outer_position = {origin->x + physical(shadow_x, scale),
                          origin->y + physical(shadow_y, scale)};
  state.inner_position = state.outer_position;
  graphene_point_t top_left = GRAPHENE_POINT_INIT(0, 0);
  graphene_point_t in_window = top_left;
  // The content's top-left mapped into window coordinates gives the height of a title bar the
  // window draws. With no content, or a failed mapping, the inner position stays equal to the
  // outer one.
  if (content && gtk_widget_compute_point(content, GTK_WIDGET(window), &top_left, &in_window)) {
    state.inner_position.x += physical(in_window.x, scale);
    state.inner_position.y += physical(in_window.y, scale);
  }
}

}  // namespace

// Holds a reference, so the shell must outlive the inspector.
GtkWindowInspector::GtkWindowInspector(GtkShell& shell) : shell_(shell) {}

// Every public method resolves its label here, so an unknown label becomes an exception that
// quotes it.
GtkWindow* GtkWindowInspector::window(const std::string& label) const {
  GtkWindow* found = shell_.window(label);
  if (!found) throw std::runtime_error("no window labelled \"" + label + "\"");
  return found;
}

// Reads everything from live widget state on each call. Nothing is kept between calls.
WindowState GtkWindowInspector::state(const std::string& label) const {
  GtkWindow* window = this->window(label);
  // A null web view stays null through GTK_WIDGET, which the check below relies on.
  GtkWidget* view = GTK_WIDGET(shell_.web_view(label));
  GtkWidget* content = gtk_window_get_child(window);
  const double scale = scale_of(window);

  WindowState state;
  state.scale_factor = scale;
  // The inner size is the window's child, so it leaves out what the window draws around it. The
  // outer size is the window widget itself.
  state.inner_size = size_of(content, window, scale);
  state.outer_size = size_of(GTK_WIDGET(window), window, scale);
  // A window created bare has no web view to measure until a page adds one.
  if (view) {
    state.webview_size = size_of(view, window, scale);
    graphene_point_t origin = GRAPHENE_POINT_INIT(0, 0);
    graphene_point_t in_content = origin;
    // The web view's offset is measured from the content widget, not from the window. When the
    // points cannot be mapped, the position keeps its default.
    if (gtk_widget_compute_point(view, content, &origin, &in_content)) {
      state.webview_position = {physical(in_content.x, scale), physical(in_content.y, scale)};
    }
  }
  place(window, content, scale, state);
  const char* title = gtk_window_get_title(window);
  state.title = title ? title : "";

  GtkSettings* settings = gtk_widget_get_settings(GTK_WIDGET(window));
  gboolean prefer_dark = FALSE;
  g_autofree char* theme_name = nullptr;
  // Reads both properties in one varargs call ending in nullptr. The theme name comes back newly
  // allocated, which g_autofree releases.
  g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name",
               &theme_name, nullptr);
  // Dark when the application asks for the dark variant or the theme's name ends in -dark, as in
  // Adwaita-dark. Anything else, including no theme name, counts as light.
  const bool dark_theme = theme_name && g_str_has_suffix(theme_name, "-dark");
  state.theme = prefer_dark || dark_theme ? "dark" : "light";

  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  // A missing or non-toplevel surface gives an empty state, so minimized reads false.
  const GdkToplevelState toplevel = surface && GDK_IS_TOPLEVEL(surface)
                                        ? gdk_toplevel_get_state(GDK_TOPLEVEL(surface))
                                        : static_cast<GdkToplevelState>(0);
  state.always_on_top = false;  // GTK 4 cannot keep a window above others
  state.closable = gtk_window_get_deletable(window);
  state.decorated = gtk_window_get_decorated(window);
  state.enabled = gtk_widget_get_sensitive(GTK_WIDGET(window));
  state.focused = gtk_window_is_active(window);
  state.fullscreen = gtk_window_is_fullscreen(window);
  state.maximized = gtk_window_is_maximized(window);
  state.minimized = (toplevel & GDK_TOPLEVEL_STATE_MINIMIZED) != 0;
  state.resizable = gtk_window_get_resizable(window);
  // Maximizable copies resizable and minimizable is always true; no separate setting is read for
  // either.
  state.maximizable = state.resizable;
  state.minimizable = true;
  state.visible = gtk_widget_get_visible(GTK_WIDGET(window));
  return state;
}

// Lists the default display's monitors in the display's own order. With no display the list is
// empty.
std::vector<MonitorInfo> GtkWindowInspector::monitors() const {
  std::vector<MonitorInfo> found;
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return found;
  GListModel* list = gdk_display_get_monitors(display);
  for (guint i = 0; i < g_list_model_get_n_items(list); ++i) {
    // g_list_model_get_item returns a new reference, so adopt takes ownership and releases it at
    // the end of each pass.
    const GObjectPtr<GdkMonitor> monitor =
        adopt(static_cast<GdkMonitor*>(g_list_model_get_item(list, i)));
    found.push_back(describe(monitor.get()));
  }
  return found;
}

// Empty when the window has no surface yet, before it is realised, or when GDK finds no monitor
// for it.
std::optional<MonitorInfo> GtkWindowInspector::current_monitor(const std::string& label) const {
  GtkWindow* window = this->window(label);
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  if (!surface) return std::nullopt;
  GdkMonitor* monitor =
      gdk_display_get_monitor_at_surface(gtk_widget_get_display(GTK_WIDGET(window)), surface);
  if (!monitor) return std::nullopt;
  return describe(monitor);
}

// The result is relative to the window's surface, not the screen, scaled to device pixels. It is
// 0, 0 when there is no surface, no pointer device, or the query fails.
PixelPoint GtkWindowInspector::cursor_position(const std::string& label) const {
  GtkWindow* window = this->window(label);
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window)));
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  double x = 0;
  double y = 0;
  if (!surface || !pointer || !gdk_surface_get_device_position(surface, pointer, &x, &y, nullptr)) {
    return {};
  }
  const double scale = scale_of(window);
  return {physical(x, scale), physical(y, scale)};
}

// Decides by the maximized state GTK reports at the moment of the call.
void GtkWindowInspector::toggle_maximize(const std::string& label) {
  GtkWindow* window = this->window(label);
  if (gtk_window_is_maximized(window)) {
    gtk_window_unmaximize(window);
  } else {
    gtk_window_maximize(window);
  }
}

// Release builds always refuse. Other builds first enable developer extras on the view's settings,
// which the inspector needs. They then close the inspector when it already has a web view of its
// own, and otherwise show it.
void GtkWindowInspector::toggle_devtools(const std::string& label) {
#ifdef NDEBUG
  (void)label;
  // The shell's default: developer tools are for development builds only.
  throw std::runtime_error("developer tools are not available in release builds");
#else
  // Called only for its check: an unknown label throws before the web-view lookup.
  window(label);
  WebKitWebView* view = shell_.web_view(label);
  if (!view) throw std::runtime_error("the window \"" + label + "\" holds no web view");
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_developer_extras(settings, TRUE);
  WebKitWebInspector* inspector = webkit_web_view_get_inspector(view);
  if (webkit_web_inspector_get_web_view(inspector)) {
    webkit_web_inspector_close(inspector);
  } else {
    webkit_web_inspector_show(inspector);
  }
#endif
}

}  // namespace quorvia::host
