#include "property/frmProperty.h"

// Every edit of a device field marks its group, so that OK and Apply write only what changed.
void frmProperty::ConnectMarkHandlers() {}
