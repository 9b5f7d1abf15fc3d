#pragma once
// The data-access objects (dao.h) as the library itself makes and reaches
// them: over an engine (engine.h). For the library's own areas (opening a
// database, the control, the forms, the program); hosts see only dao.h.

#include "dao.h"
#include "engine.h"

#include <functional>

namespace orv {

// The objects of a newly opened engine: the Database they all start from.
std::shared_ptr<Database> makeDatabase(std::shared_ptr<Engine> engine);
// The engine behind an object (every object has one).
std::shared_ptr<Engine> engineOf(const DaoObject &object);
// Which schema object it is, by its current names.
const ObjectPath &pathOf(const SchemaObject &object);
// Whose a property or a collection is: the owner's path (the database's for
// the database's own properties and collections); the database's for any other object.
ObjectPath ownerPathOf(const DaoObject &object);
// A record set straight from an engine, as Database::openRecordset opens one
// from a source, but with every part of the request.
Result<std::shared_ptr<Recordset>> openRecordset(std::shared_ptr<Engine> engine, RecordRequest request);
// The properties of an object one by one, without a Property object for each
// (those are made when asked for): for listing every property of a schema.
// i runs from 0 to propertyCount() - 1; the value is the one Property::value()
// reads, but for a property whose reading costs with the data (engine.h
// PropertyDef::listedValue), which lists what the engine knows cheaply.
int propertyCount(const Properties &properties);
QString propertyName(const Properties &properties, int i);
Result<Variant> propertyValue(const Properties &properties, int i);
// Lets go of what was read below the object (its properties; a table's fields
// and indexes too): the next use reads them anew. Objects already handed out
// stay as they are. For a caller done with the object's children, such as a
// listing that has printed them.
void forgetChildren(SchemaObject &object);
// Each property of the object (or of the database) as a listing shows it, by
// name and value (propertyValue's), in order, without keeping the list: a
// tree of a large schema lists a million properties and is asked for few
// of them again. Where the object already keeps its properties (someone
// asked for them), those are listed, so that a value written through a
// Property shows. Fails as properties() fails.
using PropertyListing = std::function<void(const QString &name, Result<Variant> value)>;
Status listProperties(SchemaObject &object, const PropertyListing &each);
Status listProperties(Database &database, const PropertyListing &each);
// The value a listing shows of an engine's property record def of owner, as
// propertyValue() gives it: for those who list straight from an engine.
Result<Variant> listedPropertyValue(const Engine &engine, const ObjectPath &owner, PropertyDef &def);
// The values a property's writes take, each with what it means, in the order
// to offer them; null when it takes any value (or none).
const std::vector<PropertyChoice> *choicesOf(const Property &property);
// What a record set was opened from.
const RecordRequest &requestOf(const Recordset &recordset);

} // namespace orv
