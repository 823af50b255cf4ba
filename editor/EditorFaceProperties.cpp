// The face properties screen's operations, whose screen is not built yet: each does nothing,
// so the buttons and keys that reach them are harmless until it is written.
#include "editor/Editor.h"

void Editor::proc_openFaceProp() {}
void Editor::proc_closeFaceProp() {}
void Editor::proc_faceColor() {}
void Editor::proc_setFaceTexture() {}
void Editor::proc_rotateTexture() {}
void Editor::proc_rotateTexture2() {}
void Editor::proc_facePreviewArea() {}
void Editor::proc_adjustTextureCoordinates() {}
void Editor::proc_tileTexture() {}
void Editor::redrawFacePropScreen() {}
