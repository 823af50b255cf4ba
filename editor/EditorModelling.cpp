// Modelling operations whose screens and keys exist already but whose work is not built yet:
// the selection boxes, the vertex transforms, construction and the face properties. Each does
// nothing, so the buttons and keys that reach them are harmless until they are written.
#include "editor/Editor.h"

void Editor::runSelectionBox(int) {}
void Editor::moveSelectedVertices(int) {}
void Editor::rotateVertices(int) {}
void Editor::scaleVertices(int) {}
void Editor::duplicateSelectedFaces() {}
void Editor::extrudeFace(int) {}
void Editor::proc_addVertex() {}
void Editor::proc_delVertex() {}
void Editor::proc_makeFace() {}
void Editor::proc_delFace() {}
void Editor::proc_centerObject() {}
void Editor::proc_invertNormal(bool) {}
void Editor::proc_twistFace(int, int) {}
void Editor::proc_deleteFacesOrVertices() {}
void Editor::proc_setCamFocus() {}
void Editor::proc_hideFacesAndVertices() {}
void Editor::proc_flipAxisX() {}
void Editor::proc_flipAxisY() {}
void Editor::proc_flipAxisZ() {}
void Editor::proc_insertCircleTop() {}
void Editor::proc_insertCircleFront() {}
void Editor::proc_insertCircleSide() {}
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
