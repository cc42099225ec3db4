#pragma once
// The fever's two sprite sheets (the stage's fever backdrop, the fruits, the shine and the cut-ins),
// loaded for as long as one of these lives. A screen that shows a fever holds one while the
// fever runs there: the play screen's stage, the shop, and the loading scene while it hands a
// running fever over. Loads are counted per sheet, so two holders overlapping (the next scene is
// built before the last one goes) never load the sheets twice.
class FeverSheets {
public:
    FeverSheets();
    ~FeverSheets();
    FeverSheets(const FeverSheets&) = delete;
    FeverSheets& operator=(const FeverSheets&) = delete;
};
