// The document check before a user-started import: when the document connector is
// installed and connected and the active workbook is a document of its server, the
// workbook is saved, the user chooses what happens to the server copy, and the connector is
// told which document (or local path) the import refers to.
#pragma once

namespace vx {

class CXVXAddin;

// 6: go on with the import; 7: stop.
int CheckProjectWise(CXVXAddin& addin);

}  // namespace vx
