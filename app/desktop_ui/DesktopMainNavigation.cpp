// DesktopMainNavigation: being built.
