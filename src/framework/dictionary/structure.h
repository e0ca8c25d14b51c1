#pragma once

#include "platform/table/record.h"

#include <map>

namespace talvoro {

/// The folder that a table lies in.
enum class Place { System, Client, Year, Asset, Structure, Registry, Program, Memory };

/// A field that holds the code of a master's row: the key of the master's first tag.
struct Link {
    QString master;    ///< a structure's name
    QString nameField; ///< empty: the master's own name field
    QString condition; ///< on the master's rows that are offered
};

/// What the dictionary says of a field beyond how it is stored. The conditions are expressions over the row.
struct FieldRules {
    QString header;
    QString flags;
    QString choices;
    /// Letters that the code box of `choices` takes though no item holds them; "*" for any letter.
    QString typed;
    QString initial;
    QString valid;
    QString message;
    QString when;
    QString comment;
    std::optional<Link> link;
    bool required = false;
    bool unique = false;
    bool duplicated = true;
};

struct GridColumn {
    QString value; ///< a field or an expression
    QString header;
    int width = 0; ///< in characters; 0: what the value needs
    Mask mask;
};

struct HotKey {
    QString key;    ///< "Ctrl+U"
    QString action; ///< "ujtetel"
};

/// One entry of the data dictionary; docs/dictionary.md explains each part.
struct Structure {
    QString name;
    QString caption;
    Place place = Place::Year;
    QString nameField;
    /// The rights item that guards the rows beyond its own form; 0 for none.
    int rightsCode = 0;
    QStringList files;
    QStringList created;
    Schema schema;
    std::vector<FieldRules> rules; ///< one for each field
    std::vector<GridColumn> grid;  ///< never empty; a field's column has its header and mask
    std::vector<HotKey> keys;

    /// The field that other tables' links point to: the first part of the first tag.
    QString keyField() const;
    const FieldRules& rulesOf(const QString& field) const { return rules[schema.layout.indexOf(field)]; }
    /// Whether a table of this name has this layout.
    bool describes(const QString& table) const;
};

namespace entry {
struct Entry;
}

class Dictionary {
public:
    /// With every entry of data/dictionary.
    Dictionary();

    void add(const std::vector<const entry::Entry*>& entries);

    /// Names match without regard to case.
    const Structure* find(const QString& name) const;
    /// An unknown name is a `Failure`.
    const Structure& operator[](const QString& name) const;
    template <RowStruct R>
    const Structure& of() const
    {
        return (*this)[R::type().name];
    }

    /// The structure of a table's file: "nb1" is a `btetel`.
    const Structure* describing(const QString& table) const;

    /// In the order of their names.
    std::vector<const Structure*> structures() const;

private:
    std::map<QString, Structure> m_structures;
};

} // namespace talvoro
