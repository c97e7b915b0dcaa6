#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <cstring>
#include <memory>
#include <vector>

/// Runs Qt's QAbstractItemModelTester over a model for as long as it lives: the tester checks
/// the model once at the start and again after every change the model announces (rows inserted
/// or removed, a reset, data changed, a layout change), walking up to ten levels of a tree.
/// What it finds is gathered in Failures() instead of ending the process, so that a test can
/// name it: EXPECT_TRUE(check.Failures().isEmpty()) << check.Failures().join('\n').toStdString().
/// Needs a QCoreApplication; one ModelCheck at a time per process (it installs the message
/// handler), on the model's thread.
class ModelCheck
{
public:
    explicit ModelCheck(QAbstractItemModel *model)
    {
        s_failures = &m_failures;
        m_previous = qInstallMessageHandler(&ModelCheck::Handle);
        s_previous = m_previous;
        m_tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~ModelCheck()
    {
        m_tester.reset();
        qInstallMessageHandler(m_previous);
        s_failures = nullptr;
        s_previous = nullptr;
    }
    ModelCheck(const ModelCheck &) = delete;
    ModelCheck &operator=(const ModelCheck &) = delete;

    /// Every failure the tester reported so far, as it worded it.
    const QStringList &Failures() const { return m_failures; }
    QString Text() const { return m_failures.join(QLatin1Char('\n')); }

private:
    static void Handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (s_failures != nullptr && context.category != nullptr &&
            std::strcmp(context.category, "qt.modeltest") == 0 && type != QtDebugMsg) {
            s_failures->append(text);
            return;
        }
        if (s_previous != nullptr)
            s_previous(type, context, text);
    }

    static inline QStringList *s_failures = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    QStringList m_failures;
    QtMessageHandler m_previous = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};
