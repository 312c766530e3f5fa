// The "=", "+" and "-" buttons beside the width and height boxes.
#pragma once

namespace commands {

void ApplyWidth();
void ApplyHeight();
void IncreaseWidth();
void DecreaseWidth();
void IncreaseHeight();
void DecreaseHeight();

}  // namespace commands
