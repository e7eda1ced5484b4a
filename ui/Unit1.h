#pragma once

// The main window. The editor Memo1 holds the practice text; the generate
// button fills it with code groups; the write button keys it into Test.wav
// in the working directory with the settings of the sliders and the
// sample-rate box, reporting progress per character while the window stays
// usable. The menu loads and saves the text; Label12 tells that the last
// write produced the file until any other action hides it.

#include "AnnouncedLabel.h"
#include "EditorText.h"
#include "StatusHints.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>

namespace tonvera {

class TForm2;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // The About window that "Справка" shows.
    void SetAboutWindow(TForm2 *about) { Form2 = about; }

    // The window's components, named as the program names them.
    QGroupBox *RadioGroup1;
    QButtonGroup *RadioGroup1Items;
    QFrame *Panel1;
    QPlainTextEdit *Memo1;
    QStatusBar *StatusBar1;
    QLabel *StatusBar1Panel;
    QSlider *TrackBar1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QSlider *TrackBar2;
    QLabel *Label4;
    QLabel *Label5;
    QSlider *TrackBar3;
    QLabel *Label6;
    QLabel *Label7;
    QSlider *TrackBar4;
    QSlider *TrackBar5;
    QLabel *Label9;
    QLabel *Label10;
    QLabel *Label8;
    QMenuBar *MainMenu1;
    QMenu *N1;
    QMenu *N2;
    QAction *N3;
    QAction *N4;
    QAction *N5;
    QAction *N6;
    QAction *N7;
    QAction *N8;
    QAction *N9;
    QPushButton *Button2;
    QCheckBox *CheckBox1;
    QFileDialog *SaveDialog1 = nullptr; // both built at their first use
    QFileDialog *OpenDialog1 = nullptr;
    QComboBox *ComboBox1;
    QLabel *Label11;
    QAction *N10;
    QAction *N11;
    QAction *N12;
    QPushButton *Button1;
    QProgressBar *ProgressBar1;
    AnnouncedLabel *Label12;

    // The editor's text as Windows-1251 bytes with CR LF line breaks.
    const QByteArray &Memo1Text() { return memo1Cache_->Bytes(); }

    void FormCreate();
    void TrackBar1Change();
    void TrackBar2Change();
    void TrackBar4Change();
    void TrackBar3Change();
    void Button2Click();
    void RadioGroup1Click();
    void N7Click();
    void Button1Click();
    void N8Click();
    void N3Click();
    void N4Click();
    void TrackBar5Change();
    void N5Click();
    void N12Click();
    void N9Click();
    void N11Click();
    void N10Click();
    void FormClick();
    void MainMenu1Change();
    void ComboBox1Click();
    void Memo1Click();

    // Opens the file as "Открыть..." opens the file confirmed in its dialog:
    // the dialog proposes it next, its folder becomes the working directory
    // and its text fills the editor. Throws TextFileError as LoadTextFile.
    void OpenFile(const QString &fileName);

    // Keys the editor's text into Test.wav. False when the sample rate is
    // refused; throws on a rate that is no number and on file errors.
    bool WriteWaveFile();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void CreateComponents();
    void CreatePanelComponents();
    void SetAccessibleNames();
    void CreateMenu();
    void CreateStatusBar();
    void CreateDialogs();
    QFileDialog *FileDialog(QFileDialog::AcceptMode mode);
    void SetTabOrder();
    void ConnectHandlers();
    QSlider *CreateTrackBar(const char *name, QRect geometry, int minimum, int maximum, int start,
                            int tickInterval, const QString &hint);
    bool IsBareWindowAt(QPoint position) const;
    bool RunFileDialog(QFileDialog *dialog, QString &remembered, QString &rememberedFilter);
    void LoadIntoEditor(const QString &fileName);
    void HideWrittenIndicator() { Label12->hide(); }
    void HoldWhileMenuIsOpen();

    EditorTextCache *memo1Cache_;
    TForm2 *Form2 = nullptr;
    QString openPath_;
    QString openFilter_;
    QString savePath_;
    QString saveFilter_;
    bool bareWindowPressed_ = false;
    bool writing_ = false;
    bool closeAfterWrite_ = false;
};

} // namespace tonvera
