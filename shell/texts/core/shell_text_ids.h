#pragma once
// The shell's texts in its string tables (shell_texts.rc), one table per language. Shared by the resource
// script and the code that loads them; the settings dialog's in the block of 7200 to 7215, the look
// dialog's in the next (7216 to 7231).

#define IDS_HEADING 7200            // the heading over the three choices
#define IDS_AUDIO_CD 7201           // the audio CD's choice
#define IDS_REPEAT_TRACK 7202       // the label after the track list
#define IDS_NO_MUSIC 7203           // the choice of no music
#define IDS_MUSIC_FILE 7204         // the music file's choice
#define IDS_OTHER_WORKS 7205        // the button that opens the other works: the page the build names, or the read-me
#define IDS_SET 7206                // both dialogs' button that keeps the choice and closes
#define IDS_CANCEL 7207             // both dialogs' button that closes and keeps nothing
#define IDS_CHOOSER_TITLE 7208      // the file chooser's title
#define IDS_CHOOSER_FILTER 7209     // the description of the file chooser's one filter
#define IDS_VISUAL_MISSING 7210     // the message box when Tobrelle.dll is not beside the shell
// The message Set shows when the settings could be saved whole nowhere (the files stay as they were); "%1"
// in it stands for the settings files that were tried, one to a line.
#define IDS_SETTINGS_NOT_SAVED 7211
// What screen readers call "..." (which shows no words), and the file label while no file is chosen.
#define IDS_CHOOSE_FILE 7212
#define IDS_NO_FILE 7213
// The message shown in the dialog's place when the settings file is there but cannot be read now (held
// open by another program); "%1" in it stands for that file. The dialog does not open, so that no Set
// writes the defaults over the settings the file holds.
#define IDS_SETTINGS_NOT_READ 7214

// The look dialog: the button that opens it in "<Tobrelle>" and its caption. The name of each setting is
// its row's in the look's table (common/look/look_fields.h), in both languages.
#define IDS_LOOK_BUTTON 7220
#define IDS_LOOK_CAPTION 7221
