# SPDX-FileCopyrightText: 2026 Merrowin contributors
# SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer of Merrowin, built by makensis (NSIS 3) from the cross build:
;   makensis -DVERSION=1.0.0.1 -DBUILD_DIR=... -DICON=... -DOUTFILE=... -DLICENSE_FILE=LICENSE merrowin.nsi
; It installs for the current user (no administrator needed, %LOCALAPPDATA%\Programs\Merrowin)
; or for all users (Program Files), as chosen on its second page (after the licence) or with /CurrentUser or
; /AllUsers on the command line (/S for a silent install). Just for the current user unless
; chosen otherwise, or unless an earlier version was installed for all users. The Start-menu entry runs the program
; in %LOCALAPPDATA%\Merrowin, the working folder of each user, made when missing.
; A 64-bit installer for the 64-bit program.
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Merrowin"
!define TITLE "Merrowin -WSJTX band activity viewer"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Merrowin"

Name "${PRODUCT}"
Caption "${TITLE} ${VERSION} Setup"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "TARVEK"
VIAddVersionKey "LegalCopyright" "Copyright 2026 Merrowin contributors. GPL-3.0-or-later"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\merrowin-start.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Merrowin"
; What the uninstaller leaves, said on its pages. The folder is named as the user knows it: the
; uninstaller of an installation for all users runs with the shell folders of all users.
!define KEPT_TEXT "Your working folder %LOCALAPPDATA%\${PRODUCT} (all.txt, revall.txt, rigs.txt, \
your snapshots) and your settings in the registry (HKEY_CURRENT_USER\Software\TARVEK, shared \
with Pellandra) are kept. Delete them yourself if you no longer need them."

; The GNU GPL, shown before anything is installed; its button only goes on, as the GPL asks no
; acceptance for use.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Merrowin is free software under the GNU General Public \
License, version 3 or (at your option) any later version. Click Next to continue."
!define MUI_LICENSEPAGE_BUTTON "&Next >"
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "${PRODUCT} will be removed from your computer. Your working \
folder %LOCALAPPDATA%\${PRODUCT} and your settings (HKEY_CURRENT_USER\Software\TARVEK) are kept."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "${PRODUCT} has been removed from your computer. ${KEPT_TEXT}"
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Merrowin"
  SetOutPath "$INSTDIR"
  File "${BUILD_DIR}/merrowin.exe"
  File "${BUILD_DIR}/merrowin-start.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The installing user's working folder at once; every other user's is made by
  ; merrowin-start.exe at the first start.
  SetShellVarContext current
  CreateDirectory "$LOCALAPPDATA\${PRODUCT}"
  ${If} $MultiUser.InstallMode == "AllUsers"
    SetShellVarContext all
  ${EndIf}

  ; The entry's working folder is each user's own: the shell expands the variable at start.
  StrCpy $OUTDIR "%LOCALAPPDATA%\${PRODUCT}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\merrowin-start.exe" "" \
                 "$INSTDIR\merrowin.exe" 0 SW_SHOWNORMAL "" "${TITLE}"
  SetOutPath "$INSTDIR"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "TARVEK"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\merrowin.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$MultiUser.InstallMode"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The working files and the settings (HKEY_CURRENT_USER\Software\TARVEK, shared with the
; companion logbook program) are the user's and stay.
Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\merrowin.exe"
  Delete "$INSTDIR\merrowin-start.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  SetShellVarContext current
  DetailPrint "Kept: the working folder $LOCALAPPDATA\${PRODUCT}"
  DetailPrint "Kept: the settings in HKEY_CURRENT_USER\Software\TARVEK"
SectionEnd
