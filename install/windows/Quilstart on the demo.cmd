@echo off
rem Starts the setup wizard on the demo CD's folder (demo\Quillora beside this file).
set "QUILLORA_FOLDER=%~dp0demo\Quillora"
start "" "%~dp0bin\Quilstart.exe"
