#pragma once
// The numbers of the main window's controls, menu items and status fields, as the event table and the
// settings binding address them.

namespace tallivor::control {

inline constexpr int Logo = 24;
inline constexpr int HeaderPanel = 25;
inline constexpr int LargeHeading = 26;
inline constexpr int SmallHeading = 27;
inline constexpr int DescriptionLine = 28;
inline constexpr int HeaderRowCheckBox = 32;
inline constexpr int SalutationLineLabel = 35;
inline constexpr int SalutationLineColumnList = 36;
inline constexpr int SalutationLineHint = 37;
inline constexpr int FamilySalutationField = 39;
inline constexpr int NobodySalutationField = 41;
inline constexpr int RowSelectionField = 33;
inline constexpr int RowSelectionHint = 34;
inline constexpr int InputBrowseButton = 52;
inline constexpr int InputWorkbookField = 53;
inline constexpr int StartButton = 54;
inline constexpr int InputSectionHeading = 55;
inline constexpr int NameColumnLabel = 58;
inline constexpr int NameColumnList = 59;
inline constexpr int NameFormatList = 61;
inline constexpr int OutputSectionHeading = 62;
inline constexpr int OutputModeList = 64;
inline constexpr int OutputWorkbookField = 66;
inline constexpr int OutputBrowseButton = 67;
inline constexpr int GenderColumnList = 70;
inline constexpr int AddressColumnList = 73;
inline constexpr int FirstNameLabel = 74;
inline constexpr int FirstNameColumnList = 75;
inline constexpr int LastNameLabel = 76;
inline constexpr int LastNameColumnList = 77;
inline constexpr int TitleLabel = 78;
inline constexpr int TitleHint = 79;
inline constexpr int TitleColumnList = 80;
inline constexpr int PraefixLabel = 81;
inline constexpr int PraefixHint = 82;
inline constexpr int PraefixColumnList = 83;
inline constexpr int SuffixLabel = 84;
inline constexpr int SuffixHint = 85;
inline constexpr int SuffixColumnList = 86;
inline constexpr int MaleAddressField = 88;
inline constexpr int FemaleAddressField = 90;
inline constexpr int UnknownAddressField = 92;
inline constexpr int CloseButton = 93;
// The letters written for male, female and unknown, beside the gender column.
inline constexpr int MaleLetterField = 262;
inline constexpr int FemaleLetterField = 264;
inline constexpr int UnknownLetterField = 266;
// Names in separate columns: the columns read, each with its label.
inline constexpr int InputSalutationLabel = 271;
inline constexpr int InputSalutationColumnList = 272;
inline constexpr int InputTitleLabel = 273;
inline constexpr int InputTitleColumnList = 274;
inline constexpr int InputFirstLabel = 275;
inline constexpr int InputFirstColumnList = 276;
inline constexpr int InputLastLabel = 277;
inline constexpr int InputLastColumnList = 278;
// The recipient line's column, the words that begin it, the ready sets of phrases and the salutation line's name.
inline constexpr int RecipientLineLabel = 281;
inline constexpr int RecipientLineColumnList = 282;
inline constexpr int RecipientLineHint = 283;
inline constexpr int RecipientWordsLabel = 284;
inline constexpr int MaleRecipientField = 285;
inline constexpr int FemaleRecipientField = 286;
inline constexpr int PresetLabel = 287;
inline constexpr int PresetList = 288;
inline constexpr int SalutationNameLabel = 289;
inline constexpr int SalutationNameList = 290;
// The sheet read, beside the header-row box.
inline constexpr int SheetLabel = 291;
inline constexpr int SheetList = 292;
// Controls of the processing window.
inline constexpr int WriteButton = 100;
inline constexpr int CancelButton = 101;

} // namespace tallivor::control

namespace tallivor::menu {

inline constexpr int SaveConfigurationAs = 1;
inline constexpr int OpenConfiguration = 2;
inline constexpr int Quit = 3;
inline constexpr int Copy = 4;
inline constexpr int Cut = 5;
inline constexpr int Paste = 6;
inline constexpr int Help = 7;
inline constexpr int Homepage = 8;
inline constexpr int MoreTools = 9;
inline constexpr int SignatureCheck = 11;
inline constexpr int UpdateCheck = 12;
inline constexpr int Override = 13;
inline constexpr int About = 14;

} // namespace tallivor::menu

namespace tallivor {

// The start timer of the processing window.
inline constexpr int StartTimerNumber = 100;

} // namespace tallivor
