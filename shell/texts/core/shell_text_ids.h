#pragma once
// The shell's texts in its string tables (shell_texts.rc), one table per language. Shared by the resource
// script and the code that loads them; the settings dialog's in the block of 7200 to 7215, the look
// dialog's in the next (7216 to 7231).

#define IDS_HEADING 7200            // the heading over the three choices
#define IDS_AUDIO_CD 7201           // lbl_BGM(1)
#define IDS_REPEAT_TRACK 7202       // the label after the track list
#define IDS_NO_MUSIC 7203           // lbl_BGM(0)
#define IDS_MUSIC_FILE 7204         // lbl_BGM(2)
#define IDS_OTHER_WORKS 7205        // Cmd_Etc
#define IDS_SET 7206                // Cmd_Set
#define IDS_CANCEL 7207             // Cmd_Can
#define IDS_CHOOSER_TITLE 7208      // the file chooser's title
#define IDS_CHOOSER_FILTER 7209     // the description of the file chooser's one filter
#define IDS_VISUAL_MISSING 7210     // the message box when Tobrelle.dll is not beside the shell
// The message Set shows when the settings could be written nowhere; "%1" in it stands for the settings
// files that were tried, one to a line.
#define IDS_SETTINGS_NOT_SAVED 7211
// What screen readers call "..." (which shows no words), and the file label while no file is chosen.
#define IDS_CHOOSE_FILE 7212
#define IDS_NO_FILE 7213

// The look dialog: the button that opens it in "<Tobrelle>" and its caption. The name of each setting is
// its row's in the look's table (common/look/look_fields.h), in both languages.
#define IDS_LOOK_BUTTON 7220
#define IDS_LOOK_CAPTION 7221
