#pragma once
// The status bar's second field: the path of the package the last build wrote, shown whole as
// far as it fits (cut in the middle otherwise, whole in its tool tip), with a context action that
// opens the package's folder through the shell.
#include <QLabel>

#include <string>

class QAction;

namespace qv {

class TPackagePathField : public QLabel {
    Q_OBJECT
public:
    explicit TPackagePathField(QWidget* parent = nullptr);

    // "" empties the field and disables its action.
    void SetPath(const std::string& path);
    const std::string& Path() const { return FPath; }
    QAction* OpenFolderAction() const { return FOpenFolder; }

    // Asks for the whole path, but a long path does not widen the window: the field takes what
    // the status bar leaves.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int WholeWidth() const;
    void ShowElided();
    void OpenFolder();

    std::string FPath;
    QAction* FOpenFolder = nullptr;
};

}  // namespace qv
