# The plug-ins that ship as libraries of their own, which corvane_desk.exe imports when Windows
# loads it, and their file names; the four others live inside the executable. Read by the
# Windows builds and by the tests of the installed program.
set(CORVANE_PLUGIN_LIBRARIES DesktopWebviewAuth PermissionHandler Printing SharePlus UrlLauncher)
set(CORVANE_PLUGIN_FILE_DesktopWebviewAuth desktop_webview_auth_plugin)
set(CORVANE_PLUGIN_FILE_PermissionHandler permission_handler_windows_plugin)
set(CORVANE_PLUGIN_FILE_Printing printing_plugin)
set(CORVANE_PLUGIN_FILE_SharePlus share_plus_plugin)
set(CORVANE_PLUGIN_FILE_UrlLauncher url_launcher_windows_plugin)
