// A Qt plugin that the real-window tests load into the program they drive: it appends the text of every
// message box the program shows, one line each, to the file named after its key, and the box's window to
// FILE-windows, line for line, with a picture of the box (FILE-message-N.png). No X tool can read the words in a window, and a test that waits for a
// refusal must know which refusal it got, and which window to answer.
// It watches the progress boxes too: each new wait text (without its dots), as the box shows and as it
// changes, and each tenth of the bar goes to FILE-boxes, one line each, with a picture of the box as it
// shows the new text (FILE-box-N.png); and when $CUTRIX_TEST_STOP_WHEN names the start of a wait text,
// the box's stop button is pressed, once, as soon as the box shows it, as an operator would press it. A
// box that shows a wait text without any button to stop it is noted as "no stop: TEXT". When
// $CUTRIX_TEST_SIGNAL_WHEN names the start of a wait text, the program is sent a signal, once, as soon as
// a box shows it, as a logout would send it ($CUTRIX_TEST_SIGNAL: TERM, HUP or INT; TERM by default),
// and "signal sent at N" goes to FILE-boxes, N the milliseconds since 1970 at that moment. With
// $CUTRIX_TEST_WATCH_GAPS set, a timer ticks every 20 ms on the interface thread from the first press of
// the panel's Start or Download button on, and each new longest wait between two ticks goes to
// FILE-gaps ("largest gap N ms"): a window held by a wait on the controller shows there.
//
// Loaded with QT_PLUGIN_PATH naming the folder above its generic/ folder and
// QT_QPA_GENERIC_PLUGINS=cutrixshownmessages:FILE; the program itself knows nothing of it.
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

namespace {

// The object names, as control ids, of the progress boxes' wait text and bars.
const QString kWaitTextId = QStringLiteral("1170");
// The process-control panel's Start and Download buttons, after whose press the gaps are watched.
const QString kStartButtonId = QStringLiteral("1008");
const QString kDownloadButtonId = QStringLiteral("1009");
constexpr int kGapTickMs = 20;

// The signal $CUTRIX_TEST_SIGNAL names.
int SignalToSend() {
    const QString name = qEnvironmentVariable("CUTRIX_TEST_SIGNAL");
    return name == QLatin1String("HUP") ? SIGHUP : name == QLatin1String("INT") ? SIGINT : SIGTERM;
}

// A whole line at once, its line breaks made spaces, the file closed after it: a test reading meanwhile
// sees no half line.
void AppendLine(const QString& path, QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        file.write(text.toUtf8() + '\n');
    }
}

class MessageRecorder : public QObject {
  public:
    explicit MessageRecorder(const QString& path)
        : path_(path),
          stopWhen_(qEnvironmentVariable("CUTRIX_TEST_STOP_WHEN")),
          signalWhen_(qEnvironmentVariable("CUTRIX_TEST_SIGNAL_WHEN")) {
        if (qEnvironmentVariableIsSet("CUTRIX_TEST_WATCH_GAPS")) {
            gapTicks_ = new QTimer(this);
            gapTicks_->setInterval(kGapTickMs);
            connect(gapTicks_, &QTimer::timeout, this, &MessageRecorder::GapTick);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && gapTicks_ != nullptr && !gapTicks_->isActive()) {
            if (const auto* button = qobject_cast<QPushButton*>(watched);
                button != nullptr &&
                (button->objectName() == kStartButtonId || button->objectName() == kDownloadButtonId)) {
                sinceTick_.start();
                gapTicks_->start();
            }
        }
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                // The window first: a test that has read the text reads the box's window next.
                AppendLine(path_ + QStringLiteral("-windows"), QString::number(box->winId()));
                AppendLine(path_, box->text());
                // Drawn by the program itself, whatever the screen shows of it under a window manager.
                const QString picture = path_ + QStringLiteral("-message-%1.png").arg(++messagePictures_);
                QMetaObject::invokeMethod(
                    box, [box, picture] { box->grab().save(picture); }, Qt::QueuedConnection);
            }
        }
        // The wait text is taken as its box shows as well as at each paint: a box whose work ends before
        // the X server first has it drawn (a quick job build on a loaded machine) still said what it did.
        if (event->type() == QEvent::Show || event->type() == QEvent::Paint) {
            if (const auto* label = qobject_cast<QLabel*>(watched);
                label != nullptr && label->objectName() == kWaitTextId) {
                WaitTextShown(*label);
            }
        }
        if (event->type() == QEvent::Paint) {
            if (const auto* bar = qobject_cast<QProgressBar*>(watched)) {
                BarShown(*bar);
            }
        }
        return false;
    }

  private:
    void WaitTextShown(const QLabel& label) {
        QString text = label.text();
        while (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
        if (text.isEmpty() || text == lastWaitText_) {
            return;
        }
        lastWaitText_ = text;
        AppendLine(path_ + QStringLiteral("-boxes"), text);
        // Drawn after this show or paint: the picture shows the box with its new text.
        QWidget* box = label.window();
        if (box->findChild<QPushButton*>() == nullptr) {
            AppendLine(path_ + QStringLiteral("-boxes"), QStringLiteral("no stop: ") + text);
        }
        const QString picture = path_ + QStringLiteral("-box-%1.png").arg(++pictures_);
        QMetaObject::invokeMethod(
            box, [box, picture] { box->grab().save(picture); }, Qt::QueuedConnection);
        if (!signalWhen_.isEmpty() && !signalSent_ && text.startsWith(signalWhen_)) {
            signalSent_ = true;
            AppendLine(path_ + QStringLiteral("-boxes"),
                       QStringLiteral("signal sent at %1").arg(QDateTime::currentMSecsSinceEpoch()));
            ::kill(::getpid(), SignalToSend());
        }
        if (stopWhen_.isEmpty() || stopPressed_ || !text.startsWith(stopWhen_)) {
            return;
        }
        if (auto* stop = box->findChild<QPushButton*>()) {
            stopPressed_ = true;
            AppendLine(path_ + QStringLiteral("-boxes"), QStringLiteral("stop pressed"));
            QMetaObject::invokeMethod(stop, &QPushButton::click, Qt::QueuedConnection);
        }
    }

    void BarShown(const QProgressBar& bar) {
        const int range = bar.maximum() - bar.minimum();
        const int tenth = range > 0 ? 10 * (bar.value() - bar.minimum()) / range : 0;
        if (tenth == lastTenth_) {
            return;
        }
        lastTenth_ = tenth;
        AppendLine(path_ + QStringLiteral("-boxes"), QStringLiteral("bar %1/10").arg(tenth));
    }

    void GapTick() {
        const qint64 gap = sinceTick_.restart();
        if (gap > largestGap_) {
            largestGap_ = gap;
            AppendLine(path_ + QStringLiteral("-gaps"), QStringLiteral("largest gap %1 ms").arg(gap));
        }
    }

    QString path_;
    QString stopWhen_;
    QString signalWhen_;
    QTimer* gapTicks_ = nullptr;
    QElapsedTimer sinceTick_;
    qint64 largestGap_ = 0;
    QString lastWaitText_;
    int lastTenth_ = -1;
    int pictures_ = 0;
    int messagePictures_ = 0;
    bool stopPressed_ = false;
    bool signalSent_ = false;
};

}  // namespace

class ShownMessagesPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ShownMessagesPlugin.json")

  public:
    // The application deletes the object it gets here when it ends.
    QObject* create(const QString& key, const QString& file) override {
        if (key.compare(QLatin1String("cutrixshownmessages"), Qt::CaseInsensitive) != 0 || file.isEmpty()) {
            return nullptr;
        }
        auto* recorder = new MessageRecorder(file);
        QGuiApplication::instance()->installEventFilter(recorder);
        return recorder;
    }
};

#include "ShownMessagesPlugin.moc"
