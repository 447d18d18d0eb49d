; The Tobrelle installer: the pair of programs built for the machine's architecture into the user's own
; programs folder (the shell saves Tobrelle.ini beside itself, so the folder must be writable without
; elevation), Tobrelle made the current screen saver, and an uninstaller that takes all of it away again.
;
; packaging/make_packages.py passes VERSION (1.2.3), WIN64_DIR and WIN32_DIR (folders holding each
; architecture's Tobrelle.scr and Tobrelle.dll), LICENSE_FILE (the licence in CRLF lines) and OUT_FILE.

Unicode true
!include "MUI2.nsh"
!include "x64.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tobrelle"
!define DESKTOP_KEY "Control Panel\Desktop"

Name "Tobrelle"
OutFile "${OUT_FILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Tobrelle"
SetCompressor /SOLID lzma
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Tobrelle"
VIAddVersionKey /LANG=0 "CompanyName" "Tobrelle"
VIAddVersionKey /LANG=0 "FileDescription" "Tobrelle setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "Tobrelle"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(OpenScreenSaverSettingsText)"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenScreenSaverSettings
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one used where the system's own is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"
LangString OpenScreenSaverSettingsText ${LANG_ENGLISH} "Open the Screen Saver Settings"
LangString OpenScreenSaverSettingsText ${LANG_JAPANESE} "スクリーン セーバーの設定を開く"

Function OpenScreenSaverSettings
  Exec '"$SYSDIR\control.exe" desk.cpl,,@screensaver'
FunctionEnd

Section "Tobrelle"
  SetOutPath "$INSTDIR"
  ${If} ${RunningX64}
    File "${WIN64_DIR}/Tobrelle.scr"
    File "${WIN64_DIR}/Tobrelle.dll"
  ${Else}
    File "${WIN32_DIR}/Tobrelle.scr"
    File "${WIN32_DIR}/Tobrelle.dll"
  ${EndIf}
  File "/oname=LICENSE.txt" "${LICENSE_FILE}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The screen saver chosen before, given back on uninstall. Installing again over Tobrelle (named in its
  ; long or its 8.3 form) keeps the one remembered the first time.
  GetFullPathName /SHORT $1 "$INSTDIR\Tobrelle.scr"
  ClearErrors
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${IfNot} ${Errors}
    ${If} $0 != "$INSTDIR\Tobrelle.scr"
    ${AndIf} $0 != $1
      WriteRegStr HKCU "${UNINSTALL_KEY}" "PreviousScreenSaver" $0
    ${EndIf}
  ${EndIf}
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$INSTDIR\Tobrelle.scr"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tobrelle"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Tobrelle"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tobrelle.scr"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  ; Tobrelle stays the current screen saver only while SCRNSAVE.EXE names this copy, in its long or its
  ; short (8.3) form, the one the Screen Saver Settings write. Another saver chosen since is left alone.
  GetFullPathName /SHORT $1 "$INSTDIR\Tobrelle.scr"
  ClearErrors
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${IfNot} ${Errors}
  ${AndIf} $0 != ""
    ${If} $0 == "$INSTDIR\Tobrelle.scr"
    ${OrIf} $0 == $1
      ClearErrors
      ReadRegStr $2 HKCU "${UNINSTALL_KEY}" "PreviousScreenSaver"
      ${If} ${Errors}
        DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
      ${Else}
        WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" $2
      ${EndIf}
    ${EndIf}
  ${EndIf}

  Delete "$INSTDIR\Tobrelle.scr"
  Delete "$INSTDIR\Tobrelle.dll"
  Delete "$INSTDIR\Tobrelle.ini"
  Delete "$INSTDIR\Tobrelle.ini.new"  ; a save cut short by a crash leaves its copy
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
