<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>BannerPictures</name>
    <message>
        <source>拡張子 .%1 の画像形式は処理できません</source>
        <translation>Pictures of the extension .%1 cannot be read</translation>
    </message>
</context>
<context>
    <name>CharSetMarker</name>
    <message>
        <source>このページの文字コードはANSIです</source>
        <translation>The text of this page is in the ANSI code page</translation>
    </message>
    <message>
        <source>このページの文字コードはUNICODEです</source>
        <translation>The text of this page is in Unicode</translation>
    </message>
</context>
<context>
    <name>CompilerTexts</name>
    <message>
        <source>コンパイル完了。</source>
        <translation>Compiled.</translation>
    </message>
    <message>
        <source>プロジェクトファイルが見つかりません</source>
        <translation>The project file was not found</translation>
    </message>
    <message>
        <source>パッケージ情報が見つかりません</source>
        <translation>The package information was not found</translation>
    </message>
    <message>
        <source>メインアイコンが見つかりません</source>
        <translation>The package icon was not found</translation>
    </message>
    <message>
        <source>リソースを更新できませんでした。</source>
        <translation>The resources could not be updated.</translation>
    </message>
    <message>
        <source>バージョン情報のファイルが見つかりません</source>
        <translation>The version information file was not found</translation>
    </message>
    <message>
        <source>バナー画像のファイルが見つかりません</source>
        <translation>The banner picture file was not found</translation>
    </message>
    <message>
        <source>不明なエラー コード: </source>
        <translation>Unknown error code: </translation>
    </message>
</context>
<context>
    <name>EQVError</name>
    <message>
        <source>アイコンの読み込みに失敗</source>
        <translation>The icon could not be read</translation>
    </message>
    <message>
        <source>アイコンの書き込みに失敗</source>
        <translation>The icon could not be written</translation>
    </message>
    <message>
        <source>インデックスが範囲外</source>
        <translation>Image index out of range</translation>
    </message>
</context>
<context>
    <name>LanguageTextKeys</name>
    <message>
        <source>フォント名：</source>
        <translation>Font name:</translation>
    </message>
    <message>
        <source>フォントサイズ：</source>
        <translation>Font size:</translation>
    </message>
    <message>
        <source>labeldragdrop：</source>
        <translation>labeldragdrop:</translation>
    </message>
    <message>
        <source>labeldragor：</source>
        <translation>labeldragor:</translation>
    </message>
    <message>
        <source>buttoncopyto：</source>
        <translation>buttoncopyto:</translation>
    </message>
    <message>
        <source>checkselectonly：</source>
        <translation>checkselectonly:</translation>
    </message>
    <message>
        <source>buttonbrowse：</source>
        <translation>buttonbrowse:</translation>
    </message>
    <message>
        <source>buttonstart：</source>
        <translation>buttonstart:</translation>
    </message>
    <message>
        <source>buttonagree：</source>
        <translation>buttonagree:</translation>
    </message>
    <message>
        <source>confirmmakefolder：</source>
        <translation>confirmmakefolder:</translation>
    </message>
    <message>
        <source>errormakefolder：</source>
        <translation>errormakefolder:</translation>
    </message>
    <message>
        <source>buttonYes：</source>
        <translation>buttonYes:</translation>
    </message>
    <message>
        <source>buttonNo：</source>
        <translation>buttonNo:</translation>
    </message>
    <message>
        <source>buttonCancel：</source>
        <translation>buttonCancel:</translation>
    </message>
    <message>
        <source>buttonNoToAll：</source>
        <translation>buttonNoToAll:</translation>
    </message>
    <message>
        <source>buttonYesToAll：</source>
        <translation>buttonYesToAll:</translation>
    </message>
    <message>
        <source>confirmoverwrite：</source>
        <translation>confirmoverwrite:</translation>
    </message>
    <message>
        <source>errormakefile：</source>
        <translation>errormakefile:</translation>
    </message>
    <message>
        <source>titleconfirm：</source>
        <translation>titleconfirm:</translation>
    </message>
    <message>
        <source>titleerror：</source>
        <translation>titleerror:</translation>
    </message>
</context>
<context>
    <name>TBuilderCommands</name>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>最近開いたプロジェクト(&amp;R)</source>
        <translation>&amp;Recent projects</translation>
    </message>
    <message>
        <source>プロジェクト(&amp;P)</source>
        <translation>&amp;Project</translation>
    </message>
    <message>
        <source>バナー画像(&amp;B)</source>
        <translation>&amp;Banner picture</translation>
    </message>
    <message>
        <source>圧縮オプション(&amp;O)</source>
        <translation>Compression &amp;options</translation>
    </message>
    <message>
        <source>パッケージの種類</source>
        <translation>Package kind</translation>
    </message>
    <message>
        <source>テスト(&amp;T)</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>表示言語</source>
        <translation>Display language</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>新規作成</source>
        <translation>New</translation>
    </message>
    <message>
        <source>プロジェクトを開く(&amp;O)...</source>
        <translation>&amp;Open project...</translation>
    </message>
    <message>
        <source>プロジェクトを開く|既存のファイルを開く</source>
        <translation>Open project|Open an existing file</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>上書き保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>プロジェクトに名前を付けて保存(&amp;E)...</source>
        <translation>Save project &amp;as...</translation>
    </message>
    <message>
        <source>名前を付けて保存|現在のファイルに新しい名前をつけて保存</source>
        <translation>Save as|Save the current file under a new name</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>終了|アプリケーションを終了する</source>
        <translation>Exit|Quit the application</translation>
    </message>
    <message>
        <source>パッケージのアイコン(&amp;M)...</source>
        <translation>Package ico&amp;n...</translation>
    </message>
    <message>
        <source>開く|既存のファイルを開く</source>
        <translation>Open|Open an existing file</translation>
    </message>
    <message>
        <source>画像ファイルを開く(&amp;B)...</source>
        <translation>Open &amp;banner picture...</translation>
    </message>
    <message>
        <source>画像を選択</source>
        <translation>Choose a picture</translation>
    </message>
    <message>
        <source>バナーを削除(&amp;D)</source>
        <translation>&amp;Delete banner</translation>
    </message>
    <message>
        <source>アイコンを追加する(&amp;I)...</source>
        <translation>Add &amp;icons...</translation>
    </message>
    <message>
        <source>アイコンを追加する|既存のファイルを開く</source>
        <translation>Add icons|Open existing files</translation>
    </message>
    <message>
        <source>選択したアイコンを削除(&amp;L)</source>
        <translation>De&amp;lete selected icons</translation>
    </message>
    <message>
        <source>選択したアイコンを削除</source>
        <translation>Delete the selected icons</translation>
    </message>
    <message>
        <source>すべてのアイコンを削除(&amp;A)</source>
        <translation>Delete &amp;all icons</translation>
    </message>
    <message>
        <source>すべてのアイコンを削除</source>
        <translation>Delete all icons</translation>
    </message>
    <message>
        <source>上へ(&amp;U)</source>
        <translation>Move &amp;up</translation>
    </message>
    <message>
        <source>上へ</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下へ(&amp;D)</source>
        <translation>Move &amp;down</translation>
    </message>
    <message>
        <source>下へ</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>パッケージ作成(&amp;C)</source>
        <translation>&amp;Compile package</translation>
    </message>
    <message>
        <source>パッケージ作成</source>
        <translation>Compile package</translation>
    </message>
    <message>
        <source>圧縮パッケージ作成(&amp;P)</source>
        <translation>Com&amp;press package</translation>
    </message>
    <message>
        <source>圧縮パッケージを作成</source>
        <translation>Make a compressed package</translation>
    </message>
    <message>
        <source>名前を付けて圧縮パッケージ作成(&amp;N)...</source>
        <translation>Compress package a&amp;s...</translation>
    </message>
    <message>
        <source>名前を付けて圧縮パッケージ作成</source>
        <translation>Make a compressed package under a name</translation>
    </message>
    <message>
        <source>アイコンリソースを圧縮しない(&amp;I)</source>
        <translation>Don&apos;t compress &amp;icon resources</translation>
    </message>
    <message>
        <source>動作テスト実行(&amp;R)</source>
        <translation>&amp;Run test</translation>
    </message>
    <message>
        <source>動作テスト実行</source>
        <translation>Run a test</translation>
    </message>
    <message>
        <source>実行中の動作テストを強制終了(&amp;K)</source>
        <translation>&amp;Kill the running test</translation>
    </message>
    <message>
        <source>実行中の動作テストを強制終了</source>
        <translation>Kill the running test</translation>
    </message>
    <message>
        <source>Readmeを読む(&amp;R)</source>
        <translation>&amp;Read me</translation>
    </message>
    <message>
        <source>マニュアルを読む(&amp;M)</source>
        <translation>&amp;Manual</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
</context>
<context>
    <name>TIconFileBatch</name>
    <message>
        <source>アイコンの読み込みに失敗</source>
        <translation>These icons could not be read</translation>
    </message>
    <message>
        <source>ほか %1 個のファイル</source>
        <translation>and %1 more files</translation>
    </message>
</context>
<context>
    <name>TLanguagePage</name>
    <message>
        <source>言語：</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>編集(&amp;E)...</source>
        <translation>&amp;Edit...</translation>
    </message>
    <message>
        <source>フォント(&amp;F)...</source>
        <translation>&amp;Font...</translation>
    </message>
    <message>
        <source>表示テキスト</source>
        <translation>Display text</translation>
    </message>
</context>
<context>
    <name>TMessageDlgLayout</name>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>中止(&amp;A)</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <source>再試行(&amp;R)</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>無視(&amp;I)</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message>
        <source>すべて(&amp;A)</source>
        <translation>&amp;All</translation>
    </message>
    <message>
        <source>すべていいえ(&amp;O)</source>
        <translation>N&amp;o to all</translation>
    </message>
    <message>
        <source>すべてはい(&amp;A)</source>
        <translation>Yes to &amp;all</translation>
    </message>
</context>
<context>
    <name>TPackageInfoPage</name>
    <message>
        <source>パッケージのタイトル：</source>
        <translation>Package title:</translation>
    </message>
    <message>
        <source>[テキストを読みました] ボタンの表示</source>
        <translation>Show the [I have read the text] button</translation>
    </message>
    <message>
        <source>表示アイコンの設定</source>
        <translation>Shown icons</translation>
    </message>
    <message>
        <source>色数:</source>
        <translation>Colours:</translation>
    </message>
    <message>
        <source>大きさ：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>アイコン</source>
        <translation>Icons</translation>
    </message>
    <message>
        <source>場所：</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>イメージ画像</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>イメージ数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>全削除</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>上へ</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下へ</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>パッケージのアイコン</source>
        <translation>Package icon</translation>
    </message>
    <message>
        <source>パッケージのアイコンを変更します</source>
        <translation>Change the icon of the package</translation>
    </message>
    <message>
        <source>バナー画像(88 x 31)</source>
        <translation>Banner picture (88 x 31)</translation>
    </message>
    <message>
        <source>表示するバナー画像を変更します</source>
        <translation>Change the banner picture shown</translation>
    </message>
    <message>
        <source>バナー画像をクリックして開くページ</source>
        <translation>Page opened by a click on the banner</translation>
    </message>
</context>
<context>
    <name>TPackageProduction</name>
    <message>
        <source>プロジェクトが保存されていません。</source>
        <translation>The project has not been saved.</translation>
    </message>
    <message>
        <source>UPXが見つかりません。</source>
        <translation>UPX was not found.</translation>
    </message>
    <message>
        <source>パッケージが作成されていません。</source>
        <translation>No package has been made.</translation>
    </message>
    <message>
        <source>圧縮できませんでした。</source>
        <translation>The package could not be compressed.</translation>
    </message>
    <message>
        <source>圧縮できなかったため元に戻しました。</source>
        <translation>The package could not be compressed and was restored.</translation>
    </message>
    <message>
        <source>圧縮できず、元にも戻せませんでした。</source>
        <translation>The package could not be compressed, nor restored.</translation>
    </message>
    <message>
        <source>Wineでパッケージを起動しました。</source>
        <translation>The package was started with Wine.</translation>
    </message>
    <message>
        <source>Wineが見つからないため、Linux版のパッケージを起動しました。</source>
        <translation>Wine was not found, so the Linux package was started.</translation>
    </message>
    <message>
        <source>パッケージを起動できませんでした。</source>
        <translation>The package could not be started.</translation>
    </message>
    <message>
        <source>ライブラリの読み込みに失敗しました。</source>
        <translation>The compiler library could not be loaded.</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>コンパイル中です...</source>
        <translation>Compiling...</translation>
    </message>
    <message>
        <source>圧縮中です...</source>
        <translation>Compressing...</translation>
    </message>
    <message>
        <source>圧縮完了。</source>
        <translation>Compressed.</translation>
    </message>
    <message>
        <source>Linux版のパッケージを作成できませんでした。</source>
        <translation>The Linux package could not be made. </translation>
    </message>
</context>
<context>
    <name>TPackageTarget</name>
    <message>
        <source>パッケージファイル(*.run)|*.run</source>
        <translation>Package file (*.run)|*.run</translation>
    </message>
    <message>
        <source>パッケージファイル(*.exe)|*.exe</source>
        <translation>Package file (*.exe)|*.exe</translation>
    </message>
</context>
<context>
    <name>TProjectLoader</name>
    <message>
        <source>プロジェクトを一部しか読み込めませんでした。</source>
        <translation>The project could be read only in part.</translation>
    </message>
</context>
<context>
    <name>TfrmBuilderMain</name>
    <message>
        <source>QuorvaneBuilderプロジェクト(*.ipp)|*.ipp|すべてのファイル(*.*)|*.*</source>
        <translation>QuorvaneBuilder project (*.ipp)|*.ipp|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>QuorvaneBuilderプロジェクト(*.ipp)|*.ipp|フォルダを作成して保存|*.ipp</source>
        <translation>QuorvaneBuilder project (*.ipp)|*.ipp|Save in a new folder|*.ipp</translation>
    </message>
    <message>
        <source>アイコンファイル(*.ico)|*.ico</source>
        <translation>Icon file (*.ico)|*.ico</translation>
    </message>
    <message>
        <source>画像ファイル(*.bmp, *.png, *.jpg, *.jpeg, *.gif)|*.bmp;*.png;*.jpg;*.jpeg;*.gif|Windowsビットマップ(*.bmp)|*.bmp|PNGイメージ(*.png)|*.png|Jpegイメージ(*.jpg, *.jpeg)|*.jpg;*.jpeg|GIFイメージ(*.gif)|*.gif</source>
        <translation>Picture file (*.bmp, *.png, *.jpg, *.jpeg, *.gif)|*.bmp;*.png;*.jpg;*.jpeg;*.gif|Windows bitmap (*.bmp)|*.bmp|PNG image (*.png)|*.png|JPEG image (*.jpg, *.jpeg)|*.jpg;*.jpeg|GIF image (*.gif)|*.gif</translation>
    </message>
    <message>
        <source>パッケージ情報</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>言語とテキスト</source>
        <translation>Languages and texts</translation>
    </message>
    <message>
        <source>プロジェクトファイルが見つかりません。</source>
        <translation>The project file was not found.</translation>
    </message>
    <message>
        <source>このプロジェクトは保存されていません。</source>
        <translation>This project has not been saved.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; は変更されています。保存しますか？</source>
        <translation>&quot;%1&quot; has been changed. Save it?</translation>
    </message>
    <message>
        <source>保存確認</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>&quot;%1&quot;
は既に存在しています。
上書きしてもよろしいですか？</source>
        <translation>&quot;%1&quot;
exists already.
Replace it?</translation>
    </message>
    <message>
        <source>上書き確認</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>フォルダを作成できませんでした。</source>
        <translation>The folder could not be made.</translation>
    </message>
</context>
<context>
    <name>TfrmEditLanguageList</name>
    <message>
        <source>言語テンプレート(*.dat, *.txt)|*.dat;*.txt|テキストファイル(*.txt)|*.txt|すべてのファイル|*.*</source>
        <translation>Language template (*.dat, *.txt)|*.dat;*.txt|Text file (*.txt)|*.txt|All files|*.*</translation>
    </message>
    <message>
        <source>言語の編集</source>
        <translation>Edit languages</translation>
    </message>
    <message>
        <source>参照(&amp;R)...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>言語名：</source>
        <translation>Language name:</translation>
    </message>
    <message>
        <source>テンプレートファイル：</source>
        <translation>Template file:</translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>変更(&amp;M)</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>言語一覧</source>
        <translation>Languages</translation>
    </message>
</context>
<context>
    <name>TfrmVersionInfo</name>
    <message>
        <source>QuorvaneBuilder のバージョン情報</source>
        <translation>About QuorvaneBuilder</translation>
    </message>
    <message>
        <source>このURIをブラウザで開きます</source>
        <translation>Opens this address in the browser</translation>
    </message>
    <message>
        <source>ユーザ名： %1</source>
        <translation>User name: %1</translation>
    </message>
    <message>
        <source>コンピュータ名： %1</source>
        <translation>Computer name: %1</translation>
    </message>
</context>
</TS>
