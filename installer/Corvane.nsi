; The Windows setup of Corvane, made by scripts/make-windows-setup, which defines:
;   CORVANE_VERSION       the project version, four numbers (1.0.8.1)
;   CORVANE_VERSION_TEXT  the version as the program's own version resource shows it (1.0.8+1)
;   CORVANE_PUBLISHER     the deployment's company name
;   CORVANE_COPYRIGHT     the deployment's copyright text
;   CORVANE_FILES         a file of two macros, CorvaneInstallFiles and CorvaneRemoveFiles, that
;                         name every file of the staged folder
;   CORVANE_SETUP_FILE    the setup file to write
;
; It installs for the current user alone, where Windows keeps per-user programs, so that no
; administrator is asked. The uninstaller removes only what the setup put there: the user's data
; (%APPDATA%\Corvane) and the receipts in Documents are the user's, not the program's.

; The program is x86-64 alone, and so is the setup: Windows runs it without its 32-bit layer.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "${CORVANE_FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvane"
!define SHORTCUT "$SMPROGRAMS\Corvane.lnk"

Name "Corvane"
OutFile "${CORVANE_SETUP_FILE}"
InstallDir "$LOCALAPPDATA\Programs\Corvane"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${CORVANE_VERSION}"
VIAddVersionKey /LANG=1036 "ProductName" "Corvane"
VIAddVersionKey /LANG=1036 "ProductVersion" "${CORVANE_VERSION_TEXT}"
VIAddVersionKey /LANG=1036 "FileVersion" "${CORVANE_VERSION_TEXT}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de Corvane"
VIAddVersionKey /LANG=1036 "CompanyName" "${CORVANE_PUBLISHER}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "${CORVANE_COPYRIGHT}"

!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Corvane"
  !insertmacro CorvaneInstallFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The engine finds data\ beside the executable; the working folder is set for the same reason.
  SetOutPath "$INSTDIR"
  ; A user who never had a Start-menu entry may have no folder for it yet.
  CreateDirectory "$SMPROGRAMS"
  CreateShortCut "${SHORTCUT}" "$INSTDIR\corvane_desk.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Corvane"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${CORVANE_VERSION_TEXT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${CORVANE_PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\corvane_desk.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "${SHORTCUT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  Delete "$INSTDIR\uninstall.exe"
  ; Folders are removed only once empty, so anything the user put there stays.
  !insertmacro CorvaneRemoveFiles
SectionEnd
