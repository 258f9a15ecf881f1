@echo off
rem Starts the setup wizard on the demo CD's folder (demo\ beside this file).
set "QUILLORA_FOLDER=%~dp0demo"
start "" "%~dp0bin\Quilstart.exe"
