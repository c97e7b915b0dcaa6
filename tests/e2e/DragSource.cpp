// A small drag source for the end-to-end test of dropping a file on the viewer: a window titled
// "vantorel drag source" that starts dragging the file given on its command line as soon as a
// mouse button goes down on it, as a file manager does. It stays until it is ended (the target
// asks the source for the dragged data after the drop), and prints "dropped" when the drop was
// accepted. Exits 2 for a bad command line.
//   vantorel-dragsource FILE

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class DragSource : public QWidget
{
public:
    explicit DragSource(QString file) : m_file(std::move(file))
    {
        setWindowTitle(QStringLiteral("vantorel drag source"));
        resize(200, 120);
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *drag = new QDrag(this);
        auto *urls = new QMimeData;
        urls->setUrls({QUrl::fromLocalFile(m_file)});
        drag->setMimeData(urls);
        if (drag->exec(Qt::CopyAction) == Qt::CopyAction) {
            std::puts("dropped");
            std::fflush(stdout);
        }
    }

private:
    QString m_file;
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    DragSource source(QString::fromLocal8Bit(argv[1]));
    source.show();
    return QApplication::exec();
}
