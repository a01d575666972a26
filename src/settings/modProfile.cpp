#include "settings/modProfile.h"

void LoadColumnsAndProfile(int16_t mode) {
    (void)mode;
}
