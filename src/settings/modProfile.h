#pragma once
// The profile: column table and cameras.
#include <cstdint>

// The column table and the profile, after the program settings have been read. Raises on
// failure (LoadConfig reports it).
void LoadColumnsAndProfile(int16_t mode);
