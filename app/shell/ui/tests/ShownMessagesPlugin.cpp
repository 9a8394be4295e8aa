// A Qt plugin that the real-window tests load into the program they drive: it appends the text of every
// message box the program shows, one line each, to the file named after its key. No X tool can read the
// words in a window, and a test that waits for a refusal must know which refusal it got.
//
// Loaded with QT_PLUGIN_PATH naming the folder above its generic/ folder and
// QT_QPA_GENERIC_PLUGINS=cutrixshownmessages:FILE; the program itself knows nothing of it.
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

class MessageRecorder : public QObject {
  public:
    explicit MessageRecorder(const QString& path) : path_(path) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (const auto* box = qobject_cast<QMessageBox*>(watched)) {
                Record(box->text());
            }
        }
        return false;
    }

  private:
    // A whole line at once, its line breaks made spaces, the file closed after it: a test reading
    // meanwhile sees no half line.
    void Record(QString text) const {
        text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        QFile file(path_);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            file.write(text.toUtf8() + '\n');
        }
    }

    QString path_;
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
