// The kind code of a control: what the page view paints and what the page printout draws.
#pragma once

enum ControlKind {
    KindText = 0,
    KindFrame = 1,
    KindEditbox = 2,
    KindRadiobutton = 3,
    KindCheckbox = 4,
    KindListbox = 5,
    KindButton = 6,
    KindPicture = 7,
};
