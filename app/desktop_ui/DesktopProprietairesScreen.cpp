// DesktopProprietairesScreen: being built.
