#pragma once

class QKeyEvent;

namespace korvex {

// A window that sees every key release inside it before the control that
// has the focus does. The application calls it once per release.
class KeyPreview {
public:
    virtual ~KeyPreview() = default;
    virtual void PreviewKeyRelease(const QKeyEvent& event) = 0;
};

}  // namespace korvex
