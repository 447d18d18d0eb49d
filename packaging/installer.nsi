; The Tobrelle installer: the pair of programs built for the machine's architecture into the user's own
; programs folder (the shell saves Tobrelle.ini beside itself, so the folder must be writable without
; elevation), Tobrelle made the current screen saver, and an uninstaller that takes all of it away again.
;
; packaging/make_packages.py passes VERSION (1.2.3), WIN64_DIR and WIN32_DIR (folders holding each
; architecture's Tobrelle.scr, Tobrelle.dll and ReadMe.txt), LICENSE_FILE (the licence in CRLF lines),
; ICON_FILE and SIDE_PICTURE (the shell's icon and the pages' side picture, drawn by tools/icons) and OUT_FILE.
;
; Its pages speak the user's display language where it is Japanese, English otherwise (the installer's own
; choice among the languages below; it asks nothing).

Unicode true
!include "MUI2.nsh"
!include "x64.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tobrelle"
!define DESKTOP_KEY "Control Panel\Desktop"

Name "Tobrelle"
BrandingText "Tobrelle ${VERSION}"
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

!define MUI_ICON "${ICON_FILE}"
!define MUI_UNICON "${ICON_FILE}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_PICTURE}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${SIDE_PICTURE}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(OpenScreenSaverSettingsText)"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenScreenSaverSettings
!define MUI_FINISHPAGE_TEXT "$(FinishText)"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_WELCOMEPAGE_TEXT "$(UninstallWelcomeText)"
!insertmacro MUI_UNPAGE_WELCOME
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$(UninstallFinishText)"
!insertmacro MUI_UNPAGE_FINISH

; The first language is the one used where the system's own is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"
LangString OpenScreenSaverSettingsText ${LANG_ENGLISH} "Open the Screen Saver Settings"
LangString OpenScreenSaverSettingsText ${LANG_JAPANESE} "スクリーン セーバーの設定を開く"
; What this install does, and nothing it does not: no system file is touched, nothing waits for a restart.
LangString WelcomeText ${LANG_ENGLISH} "Tobrelle is a screen saver: three glowing veils over swirling trails, with music from an audio CD, an MP3 or a WAV file if you like.$\r$\n$\r$\nSetup puts it into your own programs folder and makes it your screen saver. It needs no administrator rights.$\r$\n$\r$\n$_CLICK"
LangString WelcomeText ${LANG_JAPANESE} "Tobrelle は、光るヴェールが渦巻く残像の上を舞うスクリーン セーバーです。音楽 CD や MP3、WAV ファイルの音楽も流せます。$\r$\n$\r$\nセットアップは Tobrelle をあなたのプログラム フォルダーに入れ、スクリーン セーバーに設定します。管理者の権限は要りません。$\r$\n$\r$\n$_CLICK"
LangString UninstallWelcomeText ${LANG_ENGLISH} "This takes Tobrelle and its settings off this computer, and gives back the screen saver you had chosen before it.$\r$\n$\r$\n$_CLICK"
LangString UninstallWelcomeText ${LANG_JAPANESE} "Tobrelle とその設定をこのコンピューターから取り除き、スクリーン セーバーを Tobrelle の前に選ばれていたものに戻します。$\r$\n$\r$\n$_CLICK"
; The finish pages and the uninstall button in our own words: the tool's Japanese texts write コンピュータ
; where ours and Windows' own write コンピューター, end the uninstaller with "close Setup", and name the button
; in half-width katakana beside a full-width キャンセル.
LangString FinishText ${LANG_ENGLISH} "Tobrelle has been installed on your computer.$\r$\n$\r$\nClick Finish to close Setup."
LangString FinishText ${LANG_JAPANESE} "Tobrelle は、このコンピューターにインストールされました。$\r$\n$\r$\n「完了」をクリックすると、セットアップを閉じます。"
LangString UninstallFinishText ${LANG_ENGLISH} "Tobrelle has been uninstalled from your computer.$\r$\n$\r$\nClick Finish to close the uninstaller."
LangString UninstallFinishText ${LANG_JAPANESE} "Tobrelle は、このコンピューターからアンインストールされました。$\r$\n$\r$\n「完了」をクリックすると、アンインストールを閉じます。"
LangString UninstallButtonText ${LANG_ENGLISH} "&Uninstall"
LangString UninstallButtonText ${LANG_JAPANESE} "アンインストール(&U)"
UninstallButtonText "$(UninstallButtonText)"

Function OpenScreenSaverSettings
  Exec '"$SYSDIR\control.exe" desk.cpl,,@screensaver'
FunctionEnd

Section "Tobrelle"
  ; The folder that holds the install folder ($LOCALAPPDATA\Programs, which a fresh user account lacks) goes
  ; with the uninstall only where this install made it. Installing again keeps what the first time found.
  ${GetParent} "$INSTDIR" $3
  ${IfNot} ${FileExists} "$3\*.*"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "MadeFolder" $3
  ${EndIf}
  SetOutPath "$INSTDIR"
  ${If} ${RunningX64}
    File "${WIN64_DIR}/Tobrelle.scr"
    File "${WIN64_DIR}/Tobrelle.dll"
    File "${WIN64_DIR}/ReadMe.txt"
  ${Else}
    File "${WIN32_DIR}/Tobrelle.scr"
    File "${WIN32_DIR}/Tobrelle.dll"
    File "${WIN32_DIR}/ReadMe.txt"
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

; The uninstaller runs from a copy of itself in a folder of its own under %TEMP% (so that it can take away
; Uninstall.exe), which it cannot remove while it runs and the system would only take away at the next
; restart: a hidden command removes it once the copy has ended (retrying each second, for half a minute).
; Never the folder of an uninstaller started in place (with _?=), which is Tobrelle's own.
Function un.RemoveOwnFolderAfterExit
  ${GetFileName} "$EXEDIR" $R0
  StrCpy $R0 $R0 4
  ${If} $R0 == "~nsu"
  ${AndIf} $EXEDIR != $INSTDIR
    SetOutPath "$TEMP"
    ExecShell "open" "$SYSDIR\cmd.exe" '/c for /l %i in (1,1,30) do @(ping -n 2 127.0.0.1 >nul & rmdir /s /q "$EXEDIR" 2>nul & if not exist "$EXEDIR" exit)' SW_HIDE
  ${EndIf}
FunctionEnd

Function un.onGUIEnd
  Call un.RemoveOwnFolderAfterExit
FunctionEnd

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
  ; A save cut short by a crash leaves its copy: each save's of its own name, an earlier version's ".new".
  Delete "$INSTDIR\Tobrelle.ini.*.new"
  Delete "$INSTDIR\Tobrelle.ini.new"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\ReadMe.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  ; Only while empty: whatever else the user keeps there stays.
  ClearErrors
  ReadRegStr $3 HKCU "${UNINSTALL_KEY}" "MadeFolder"
  ${IfNot} ${Errors}
  ${AndIf} $3 != ""
    RMDir $3
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; A silent uninstall shows no pages, and so has no end of them.
  ${If} ${Silent}
    Call un.RemoveOwnFolderAfterExit
  ${EndIf}
SectionEnd
