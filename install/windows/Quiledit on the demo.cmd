@echo off
rem Starts the menu editor on the demo CD's folder (demo\Quillora beside this file).
set "QUILLORA_FOLDER=%~dp0demo\Quillora"
start "" "%~dp0bin\Quiledit.exe"
