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
</context>
</TS>
