#include "property/frmProperty.h"

bool frmProperty::ValidateSettings() { return true; }
