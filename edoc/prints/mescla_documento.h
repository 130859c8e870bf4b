#pragma once
// The merge of a word-processor document model (DOCX or ODT): each placeholder "<<NAME>>" of the
// model's text is replaced by the text of the field NAME of a data row. The work is done on the
// file's XML parts: placeholders split over several runs of formatting are found too, names are
// matched in any letter case, and every placeholder is replaced once, in one pass over the text
// (a value holding a placeholder is written as it is, never searched again). Placeholders naming
// no field stay as they are.
#include <QByteArray>
#include <QString>

#include <map>
#include <stdexcept>

namespace orbek {

// A model that is not a DOCX or ODT file, or a file that cannot be read or written: the message
// is meant for the user.
class ErroMesclaDocumento : public std::runtime_error {
public:
    explicit ErroMesclaDocumento(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromStdString(what()); }
};

enum class FormatoDocumento { Docx, Odt };

// The fields of a row by their names in upper case, with their texts.
using CamposDocumento = std::map<QString, QString>;

// The format of the model's bytes (a zip with "word/document.xml", or an OpenDocument text).
// Throws ErroMesclaDocumento for anything else.
FormatoDocumento FormatoDoModelo(const QByteArray& modelo);

// The model with its placeholders replaced by the fields' texts (the other parts of the file are
// copied as they are). Throws ErroMesclaDocumento as FormatoDoModelo, or when the file is damaged.
QByteArray MesclaDocumento(const QByteArray& modelo, const CamposDocumento& campos);

// The replacement on one XML part's text (the placeholders as the document shows them: "<<" in
// the XML is "&lt;&lt;").
QByteArray SubstituiMarcadoresXml(const QByteArray& xml, const CamposDocumento& campos);

// The visible text of an XML part: its character data, entities decoded (tests read merged
// documents with it).
QString TextoXml(const QByteArray& xml);

// The XML parts of a document that hold its text, by name, read from the file's bytes.
std::map<QString, QByteArray> PartesTextoDocumento(const QByteArray& documento);

} // namespace orbek
