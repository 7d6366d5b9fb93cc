<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>MenuLocz</name>
    <message>
        <source>&amp;File</source>
        <comment>kMenuFile</comment>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Open a picture…</source>
        <comment>kFileOpenAPicture</comment>
        <translation>Ouvrir une image…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <comment>kFileQuit</comment>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <comment>kMenuEdit</comment>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <comment>kEditUndo</comment>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <comment>kEditCut</comment>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <comment>kEditCopy</comment>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <comment>kEditClear</comment>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <comment>kEditSelectAll</comment>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>Window</source>
        <comment>kMenuWindow</comment>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>About Orvanel</source>
        <comment>kHelpAbout</comment>
        <translation>À propos d’Orvanel</translation>
    </message>
</context>
<context>
    <name>winMain</name>
    <message>
        <source>Mark text</source>
        <comment>kLocz_LabelMarkText</comment>
        <translation>Texte du marquage</translation>
    </message>
    <message>
        <source>Font</source>
        <comment>kLocz_LabelFont</comment>
        <translation>Police</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>kLocz_LabelSize</comment>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Size Doubler</source>
        <comment>kLocz_CheckBoxSizeDoubler</comment>
        <translation>Doubler la taille</translation>
    </message>
    <message>
        <source>Transparency</source>
        <comment>kLocz_LabelTransparency</comment>
        <translation>Transparence</translation>
    </message>
    <message>
        <source>Color</source>
        <comment>kLocz_LabelColor</comment>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Rotation</source>
        <comment>kLocz_LabelRotation</comment>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>This file type is not supported.</source>
        <comment>kLocz_MsgBox_UnsupportedFile</comment>
        <translation>Ce type de fichier n’est pas pris en charge.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <comment>kLocz_FileNamUntitled</comment>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Black</source>
        <comment>kLocz_ColorBlack</comment>
        <translation>Noir</translation>
    </message>
    <message>
        <source>White</source>
        <comment>kLocz_ColorWhite</comment>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Gray</source>
        <comment>kLocz_ColorGray</comment>
        <translation>Gris</translation>
    </message>
    <message>
        <source>LightGray</source>
        <comment>kLocz_ColorLightGray</comment>
        <translation>Gris clair</translation>
    </message>
    <message>
        <source>DarkGray</source>
        <comment>kLocz_ColorDarkGray</comment>
        <translation>Gris foncé</translation>
    </message>
    <message>
        <source>Red</source>
        <comment>kLocz_ColorRed</comment>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Green</source>
        <comment>kLocz_ColorGreen</comment>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Blue</source>
        <comment>kLocz_ColorBlue</comment>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Cyan</source>
        <comment>kLocz_ColorCyan</comment>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Magenta</source>
        <comment>kLocz_ColorMagenta</comment>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Yellow</source>
        <comment>kLocz_ColorYellow</comment>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Brown</source>
        <comment>kLocz_ColorBrown</comment>
        <translation>Marron</translation>
    </message>
    <message>
        <source>Orange</source>
        <comment>kLocz_ColorOrange</comment>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Purple</source>
        <comment>kLocz_ColorPurple</comment>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Teal</source>
        <comment>kLocz_ColorTeal</comment>
        <translation>Bleu canard</translation>
    </message>
    <message>
        <source>The file "^1" already exists in this folder. Do you want to replace it?</source>
        <comment>kLocz_MessageDialogFilealreadyExists</comment>
        <translation>Le fichier « ^1 » existe déjà dans ce dossier. Voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>This operation is undoable.</source>
        <comment>kLocz_MessageDialogOperationUndoable</comment>
        <translation>Cette opération est irréversible.</translation>
    </message>
    <message>
        <source>Replace</source>
        <comment>kLocz_MessageDialogButtonCaptionReplace</comment>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>kLocz_MessageDialogButtonCaptionCancel</comment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The picture was not exported because the file name is empty.</source>
        <comment>kLocz_MsgBox_EmptyFileName</comment>
        <translation>L’image n’a pas été exportée, car le nom de fichier est vide.</translation>
    </message>
    <message>
        <source>The name “^1” cannot be used for a file in this folder.</source>
        <comment>kLocz_MsgBox_InvalidFileName</comment>
        <translation>Le nom « ^1 » ne peut pas servir de nom de fichier dans ce dossier.</translation>
    </message>
</context>
<context>
    <name>winPictureExportSettings</name>
    <message>
        <source>File Name</source>
        <comment>kLocz_lablFileName</comment>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Format</source>
        <comment>kLocz_lablFormat</comment>
        <translation>Format</translation>
    </message>
    <message>
        <source>Quality</source>
        <comment>kLocz_lablQuality</comment>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>kLocz_btnCancel</comment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Choose a Folder…</source>
        <comment>kLocz_ChooseAFolder</comment>
        <translation>Choisir un dossier…</translation>
    </message>
</context>
<context>
    <name>winAbout</name>
    <message>
        <source>About Orvanel</source>
        <comment>kLocz_WindowTitle</comment>
        <translation>À propos d’Orvanel</translation>
    </message>
</context>
</TS>
