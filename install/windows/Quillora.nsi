; The Windows installer of the Quillora authoring kit, built by makensis (scripts/windows.sh, its installer step).
; A per-user installation: no administrator rights, the programs under the user's own program folder, Start-menu
; shortcuts, the manual, and an uninstaller that removes exactly the files it installed.
;
;   makensis -DVERSION=2.0.0 -DSTAGE=<folder> -DLISTS=<folder> -DICONS=<folder> -DOUTFILE=<installer.exe> Quillora.nsi
;
; STAGE holds the files as installed (bin\, share\quillora\demo\, share\doc\quillora\, licenses\, README.txt).
; LISTS holds files.nsh (the File lines) and remove.nsh (the Delete and RMDir lines), written from STAGE's listing,
; so that the uninstaller names each installed file and removes only folders it left empty.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUCT "Quillora"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillora"

Name "Quillora authoring kit ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quillora"
BrandingText "Quillora authoring kit ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Quillora authoring kit"
VIAddVersionKey "CompanyName" "The Quillora authors"
VIAddVersionKey "LegalCopyright" "Copyright (C) The Quillora authors"
VIAddVersionKey "FileDescription" "Quillora authoring kit setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"

!include "MUI2.nsh"
!define MUI_ICON "${ICONS}\quilstart.ico"
!define MUI_UNICON "${ICONS}\quilstart.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

Section "Quillora"
    !include "${LISTS}\files.nsh"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    CreateDirectory "$SMPROGRAMS\Quillora"
    ; A shortcut starts in the output folder current when it is made. The programs' own folders are no place to
    ; work in (an installed copy asks for the menu folder), so they start in the user's Documents, where the
    ; author's own menus and a copy of the demo belong and which the uninstaller never touches.
    SetOutPath "$DOCUMENTS"
    CreateShortcut "$SMPROGRAMS\Quillora\Quilstart.lnk" "$INSTDIR\bin\Quilstart.exe" "" "$INSTDIR\bin\Quilstart.exe" 0 \
        SW_SHOWNORMAL "" "Quillora Setup Wizard: a new CD menu, step by step"
    CreateShortcut "$SMPROGRAMS\Quillora\Quiledit.lnk" "$INSTDIR\bin\Quiledit.exe" "" "$INSTDIR\bin\Quiledit.exe" 0 \
        SW_SHOWNORMAL "" "Quillora Menu Editor: change a CD menu"
    CreateShortcut "$SMPROGRAMS\Quillora\Quilplay.lnk" "$INSTDIR\bin\Quilplay.exe" "" "$INSTDIR\bin\Quilplay.exe" 0 \
        SW_SHOWNORMAL "" "Quillora Menu Player: a CD menu as its users will meet it"
    CreateShortcut "$SMPROGRAMS\Quillora\Quillora manual.lnk" "$INSTDIR\share\doc\quillora\manual.html"
    CreateShortcut "$SMPROGRAMS\Quillora\Quillora README.lnk" "$INSTDIR\README.txt"
    CreateShortcut "$SMPROGRAMS\Quillora\Uninstall Quillora.lnk" "$INSTDIR\Uninstall.exe"

    ; The entry in the system's list of installed programs, the user's own.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quillora authoring kit"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Quillora authors"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\Quilstart.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\Quillora\Quilstart.lnk"
    Delete "$SMPROGRAMS\Quillora\Quiledit.lnk"
    Delete "$SMPROGRAMS\Quillora\Quilplay.lnk"
    Delete "$SMPROGRAMS\Quillora\Quillora manual.lnk"
    Delete "$SMPROGRAMS\Quillora\Quillora README.lnk"
    Delete "$SMPROGRAMS\Quillora\Uninstall Quillora.lnk"
    RMDir "$SMPROGRAMS\Quillora"

    ; Only the files installed, by name; a folder goes only when nothing else is left in it, so an author's
    ; menu folder kept inside (which the programs never make there) stays.
    !include "${LISTS}\remove.nsh"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"

    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
