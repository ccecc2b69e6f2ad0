#pragma once
// The running engine: the plug-in registry, the application's entry point, frames and fonts.
// UI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include "AssetFonts.h"
#include "FrameNotifier.h"
#include "engine/AppEntry.h"
#include "engine/EngineViewController.h"
#include "engine/PluginRegistrar.h"

namespace corvane::engine {

class QtEngine final : public QObject, public Engine {
  Q_OBJECT

 public:
  // `assetsPath` is absolute.
  // Destroying it drops the registry's services, newest first; the view must already be gone.
  explicit QtEngine(QString assetsPath);

  // Runs `entry` on the next event-loop turn, so that the host registers its plug-ins first,
  // with the view, the registry, the assets path and `arguments`; the application's first frame
  // follows. Call once.
  void startApplication(AppEntryPoint entry, QWidget* view, std::vector<std::string> arguments);
  void forceRedraw();

  void setNextFrameCallback(std::function<void()> callback) override;
  // Qt reads the installed fonts once per process; what it does allow is adding the assets'
  // font files again and repolishing the view so its widgets pick them up.
  void reloadSystemFonts() override;
  PluginRegistrar* registrarForPlugin(const std::string& pluginName) override;

 private:
  void runEntryPoint(AppEntryPoint entry);
  void focusTheFirstShownPage();
  void repolishView();

  PluginRegistry registry_;
  AppEntryContext context_;
  AssetFonts fonts_;
  FrameNotifier frames_;
  QPointer<QWidget> view_;
};

}  // namespace corvane::engine
