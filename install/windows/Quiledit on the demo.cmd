@echo off
rem Starts the menu editor on the demo CD's folder (demo\ beside this file).
set "QUILLORA_FOLDER=%~dp0demo"
start "" "%~dp0bin\Quiledit.exe"
